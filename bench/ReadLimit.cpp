// kelvaro-read-limit FILE: reads FILE with read(), 128 KiB at a time into a page-aligned
// buffer, and touches none of it. What no search that reads the file can beat.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: kelvaro-read-limit FILE\n");
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "Cannot read %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    constexpr std::size_t bufferSize = 128 * 1024;
    // Page-aligned, as a copy into an address a few bytes past a page start costs more.
    void* buffer = std::aligned_alloc(4096, bufferSize);
    if (buffer == nullptr) {
        std::fprintf(stderr, "Out of memory\n");
        return 1;
    }
    unsigned long long total = 0;
    for (;;) {
        const ssize_t got = read(fd, buffer, bufferSize);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            std::fprintf(stderr, "Cannot read %s: %s\n", argv[1], std::strerror(errno));
            return 1;
        }
        total += static_cast<unsigned long long>(got);
    }
    std::free(buffer);
    close(fd);
    std::printf("%llu\n", total);
    return 0;
}
