#pragma once

// Character-level rules for the UTF-8 byte strings every text of the client is held in.

// Length of a UTF-8 character from its lead byte: 1 for 0x00-0xBF (continuation bytes count as
// one-byte characters), 2 for 0xC0-0xDF, 3 for 0xE0-0xEF, 4 for 0xF0-0xF7, 5 for 0xF8-0xFB, 6 above.
int GetNumBytesForUTF8(unsigned char lead);
