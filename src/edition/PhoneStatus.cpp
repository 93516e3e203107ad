#include "edition/PhoneStatus.h"

namespace {
IPhoneStatusListener* s_pListener = nullptr;
} // namespace

void SetPhoneStatusListener(IPhoneStatusListener* listener) {
    s_pListener = listener;
}

IPhoneStatusListener* GetPhoneStatusListener() {
    return s_pListener;
}
