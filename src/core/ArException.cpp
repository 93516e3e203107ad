#include "core/ArException.h"

CArException::CArException(const char* message) : m_strMessage(message ? message : "") {}

CArException::~CArException() = default;
