// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElfCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

#if defined(__x86_64__)
// Reads a file's ELF header and program header table with pread and compares them with constants
// chosen at compile time for the machine this is built for. The entry point opens the path and
// confirms a regular file; CheckHeaders then goes from identity to machine kind to table to
// segments, each step relying on fields already checked. The first failure puts its words in
// `reason`, which a pass leaves untouched.
constexpr uint16_t kThisMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kThisMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr uint16_t kThisMachine = EM_386;
#elif defined(__riscv)
constexpr uint16_t kThisMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr uint16_t kThisMachine = EM_PPC64;
#else
#error "ElfCheck.cpp: add this machine's ELF e_machine"
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kThisEncoding = ELFDATA2LSB;
#else
constexpr unsigned char kThisEncoding = ELFDATA2MSB;
#endif
constexpr unsigned char kThisClass = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;

// Whether [offset, offset + size) lies inside a file of `fileSize` bytes.
bool InsideFile(uint64_t offset, uint64_t size, uint64_t fileSize) {
    // Subtracting, rather than adding offset and size, keeps huge header values from wrapping
    // round. With fileSize 100, offset 90 and size 20 the second test is 20 <= 10, so false.
    return offset <= fileSize && size <= fileSize - offset;
}

bool ReadAt(int descriptor, void *into, size_t size, off_t offset) {
    uint8_t *to = static_cast<uint8_t *>(into);
    while (size > 0) {
        const ssize_t got = pread(descriptor, to, size, offset);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the end of the file came early, as when it shrank after its size was taken;
        // failing here also keeps the loop from running forever.
        if (got <= 0) return false;
        to += got, size -= static_cast<size_t>(got), offset += got;
    }
    return true;
}

bool CheckHeaders(int descriptor, uint64_t fileSize, std::string &reason) {
    ElfW(Ehdr) header;
    if (fileSize < sizeof header || !ReadAt(descriptor, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        reason = "not a shared library";
        return false;
    }
    if (header.e_ident[EI_CLASS] != kThisClass || header.e_ident[EI_DATA] != kThisEncoding ||
        header.e_machine != kThisMachine) {
        reason = "a library for another kind of machine";
        return false;
    }
    if (header.e_type != ET_DYN) {
        reason = "not a shared library";
        return false;
    }
    // The table is read as an array of this build's Phdr, so the entry size must match exactly.
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 ||
        !InsideFile(header.e_phoff, uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)), fileSize)) {
        reason = "the file is cut short or damaged";
        return false;
    }
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!ReadAt(descriptor, segments.data(), segments.size() * sizeof(ElfW(Phdr)),
                static_cast<off_t>(header.e_phoff))) {
        reason = "the file is cut short or damaged";
        return false;
    }
    for (const ElfW(Phdr) & segment : segments) {
        // The size in the file counts here, not p_memsz, which may rightly be larger for
        // zero-filled data.
        if (!InsideFile(segment.p_offset, segment.p_filesz, fileSize)) {
            reason = "the file is cut short or damaged";
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsCompleteSharedObject(const std::string &path, std::string &reason) {
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, since the file's type is
    // known only after fstat.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info;
    bool complete = false;
    if (fstat(descriptor, &info) != 0)
        reason = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        reason = "not a regular file";
    else
        complete = CheckHeaders(descriptor, static_cast<uint64_t>(info.st_size), reason);
    close(descriptor);
    return complete;
}
