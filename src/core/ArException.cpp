#include "core/ArException.h"

CArException::CArException(const char* message) : m_szMessage(message ? message : "") {}

CArException::~CArException() = default;
