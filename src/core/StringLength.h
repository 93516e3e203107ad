#pragma once

// The length prefix in front of every string of the archive and file formats, shared by CAr and CFileIO
// (each passes its own byte, word, dword and 8-byte writers or readers). Little-endian:
//   wide string only: FF FE FF                       (then the narrow form below for the character count)
//   n <= 254:         n                              (1 byte)
//   n <= 0xFFFD:      FF, u16 n
//   n <  0xFFFFFFFF:  FF, u16 FFFF, u32 n
//   n == 0xFFFFFFFF:  FF, u16 FFFF, u32 FFFFFFFF, u64 n
// n counts characters: bytes for a narrow string, 4-byte code units for a wide one.

template <class PutByte, class PutWord, class PutDWord, class PutQWord>
void EncodeStringLength(unsigned n, bool wide, PutByte putByte, PutWord putWord, PutDWord putDWord, PutQWord putQWord) {
    if (wide) {
        putByte(0xFF);
        putWord(0xFFFE);
    }
    if (n <= 254) {
        putByte(static_cast<unsigned char>(n));
        return;
    }
    putByte(0xFF);
    if (n <= 0xFFFD) {
        putWord(static_cast<unsigned short>(n));
        return;
    }
    putWord(0xFFFF);
    if (n != 0xFFFFFFFFu) {
        putDWord(n);
        return;
    }
    putDWord(0xFFFFFFFFu);
    putQWord(static_cast<unsigned long long>(n));
}

// Reads the prefix back; width becomes 1 (narrow) or 4 (wide). The 8-byte form is returned whole, so a
// caller comparing it with the bytes left never sees a truncated length.
template <class GetByte, class GetWord, class GetDWord, class GetQWord>
unsigned long long DecodeStringLength(int& width, GetByte getByte, GetWord getWord, GetDWord getDWord,
                                      GetQWord getQWord) {
    width = 1;
    unsigned b = getByte();
    if (b != 0xFF) return b;
    unsigned w = getWord();
    if (w == 0xFFFE) {
        width = 4;
        b = getByte();
        if (b != 0xFF) return b;
        w = getWord();
    }
    if (w != 0xFFFF) return w;
    unsigned long d = getDWord();
    if (d != 0xFFFFFFFFul) return d;
    return getQWord();
}
