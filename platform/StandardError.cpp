/*
 * Loops write(2) until the text is out, since one call may write part of it.
 */
#include "platform/StandardError.h"

#include <cstring>
#include <unistd.h>

void WriteStandardError(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        // Zero or an error, EINTR included, stops the loop.
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}
