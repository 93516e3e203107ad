#include "guild/Guild.h"

CGuild* CGuild::GetInstance() {
    static CGuild guild;
    return &guild;
}
