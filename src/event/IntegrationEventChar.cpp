#include "event/IntegrationEventChar.h"

CIntegrationEventChar* CIntegrationEventChar::GetInstance() {
    static CIntegrationEventChar events;
    return &events;
}
