#pragma once

#include "lookup/BlockLines.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kelvaro {

// Reads a file block by block on a thread of its own, a few blocks ahead of
// the one being examined, so the system's copying of the bytes overlaps their
// examination; while the lines are to be read one by one a second thread
// finds the line ends and the whole lines of each block too. The file stays
// the caller's; the threads have stopped when the object goes.
class ReadAhead {
public:
    struct Block {
        // The bytes read start after room for bytes the caller keeps in front of them.
        std::vector<char> bytes;
        std::size_t size = 0;
        // Where its carriage returns and line feeds are, and the lines that
        // lie whole in it, counted from its first byte read, if they were
        // looked for. 32 bytes past the bytes read can be read.
        bool lineEndsFound = false;
        std::vector<std::uint64_t> lineEnds;
        std::vector<BlockLine> lines;
        // The file ended with this block, or reading it failed.
        bool last = false;
        // The system's error number when reading failed, else 0.
        int error = 0;
    };

    ReadAhead(std::FILE* file, std::size_t blockSize, std::size_t room);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    std::size_t room() const
    {
        return room_;
    }
    // Waits for the next block; after the last one it must not be called.
    Block next();
    // Gives back a block that was taken, to read into again.
    void recycle(Block block);
    // Whether the blocks read from now on come with their line ends and lines.
    void findLineEnds(bool wanted)
    {
        lineEndsWanted_.store(wanted, std::memory_order_relaxed);
    }

private:
    void readBlocks();
    void findLinesOfBlocks();

    // Read, or read and looked at: a block for each thread, and one waiting.
    static constexpr std::size_t blocksAhead = 3;

    std::FILE* const file_;
    const std::size_t blockSize_;
    const std::size_t room_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Read but not looked at yet, and ready to be taken.
    std::deque<Block> read_;
    std::deque<Block> ready_;
    std::vector<Block> spare_;
    bool stopping_ = false;
    // The second thread has a block that it took from read_.
    bool findingLines_ = false;
    std::atomic<bool> lineEndsWanted_ = false;
    // Started last, once everything they use exists.
    std::thread reader_;
    std::thread lineFinder_;
};

} // namespace kelvaro
