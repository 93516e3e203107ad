// libFuzzer's start-up hook of every fuzz target without one of its own: the library's floors are
// installed before the first input, as the game's start-up installs them. The platform's log keeps one
// line, each write putting away the one before: the lines an input writes keep no memory past it, and
// the fuzzer makes no leak scan of the whole heap after it.
#include "app/FloorsInstall.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InstallFloors();
    plat::core::Log::setCapacity(1);
    return 0;
}
