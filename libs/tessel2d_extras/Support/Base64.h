// Base64 decoding of the standard alphabet, for tile data embedded in map files.
// Bytes outside the alphabet (line breaks, indentation) are skipped; the first "=" ends the text.
#pragma once

#include <cstddef>

// Decodes inLength bytes of text. On success stores a buffer allocated with malloc (the caller frees
// it with free) and returns the number of decoded bytes; on failure stores nullptr and returns 0.
size_t base64Decode(const unsigned char* in, size_t inLength, unsigned char** out);
