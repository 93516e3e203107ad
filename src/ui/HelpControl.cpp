#include "ui/HelpControl.h"

CHelpControl::OpenURLFunc CHelpControl::m_pFuncOpenURL = nullptr;
