#include "run/StandardDescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void OpenClosedStandardDescriptors()
{
    // In order, so each open takes the lowest number free, which is the one being filled.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0)
            opened = ::open("/", O_PATH);  // no /dev/null: a descriptor every write to fails
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}
