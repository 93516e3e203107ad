#include "world/LoginRecordBlocks.h"

namespace {

LoginBlockReader* Readers() {
    static LoginBlockReader readers[static_cast<int>(ELoginBlock::kCount)] = {};
    return readers;
}

} // namespace

void SetLoginBlockReader(ELoginBlock block, LoginBlockReader reader) {
    Readers()[static_cast<int>(block)] = reader;
}

bool ReadLoginBlock(ELoginBlock block, CAr& ar) {
    LoginBlockReader reader = Readers()[static_cast<int>(block)];
    return reader && reader(ar);
}
