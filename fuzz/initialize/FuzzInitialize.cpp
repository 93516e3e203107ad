// libFuzzer's start-up hook of every fuzz target without one of its own: the library's floors are
// installed before the first input, as the game's start-up installs them.
#include "app/FloorsInstall.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallFloors();
    return 0;
}
