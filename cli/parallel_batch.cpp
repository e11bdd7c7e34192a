// SPDX-License-Identifier: MIT
#include "cli/parallel_batch.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cli {

namespace {

// A block closes at whichever comes first: small enough that a few per thread
// stay well within the batch's memory, large enough that handing it over costs
// little beside its cases.
constexpr std::size_t kBlockLines = 256;
constexpr std::size_t kBlockBytes = 16 * 1024;
constexpr std::size_t kBlocksPerJob = 2;
// Long lines make large blocks: the input held in flight stays below this too.
constexpr std::size_t kBytesInFlight = 1024 * 1024;

struct Block {
    std::string text;                 // the lines one after another, without their ends
    std::vector<std::uint32_t> ends;  // end of each line in text
    std::string answer;
    bool done = false;
};

// Fills the block from the reader; false when the input has ended (the block
// may still hold its last lines).
bool readBlock(LineReader& in, Block& block)
{
    std::string_view line;
    while (block.ends.size() < kBlockLines && block.text.size() < kBlockBytes) {
        if (!in.next(line)) return false;
        block.text.append(line);
        block.ends.push_back(static_cast<std::uint32_t>(block.text.size()));
    }
    return true;
}

void answerBlock(Block& block, const LineAnswerer& answer)
{
    std::size_t begin = 0;
    for (const std::uint32_t end : block.ends) {
        answer(std::string_view(block.text).substr(begin, end - begin), block.answer);
        begin = end;
    }
}

class Pool {
public:
    Pool(int jobs, const AnswererFactory& answerer)
    {
        for (int i = 0; i < jobs; ++i) threads_.emplace_back([this, work = answerer()] { run(work); });
    }
    ~Pool()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workReady_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    void add(Block* block)
    {
        {
            const std::lock_guard lock(mutex_);
            work_.push_back(block);
        }
        workReady_.notify_one();
    }
    void waitFor(const Block& block)
    {
        std::unique_lock lock(mutex_);
        blockDone_.wait(lock, [&block] { return block.done; });
    }

private:
    void run(const LineAnswerer& answer)
    {
        for (;;) {
            Block* block;
            {
                std::unique_lock lock(mutex_);
                workReady_.wait(lock, [this] { return stopping_ || !work_.empty(); });
                if (work_.empty()) return;
                block = work_.front();
                work_.pop_front();
            }
            answerBlock(*block, answer);
            {
                const std::lock_guard lock(mutex_);
                block->done = true;
            }
            blockDone_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable workReady_, blockDone_;
    std::deque<Block*> work_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

BatchResult answerInParallel(LineReader& in, OutputBuffer& out, int jobs, const AnswererFactory& answerer)
{
    BatchResult result;
    auto first = std::make_unique<Block>();
    bool more = readBlock(in, *first);
    if (!more && in.error() == 0) {  // a small input: no threads
        answerBlock(*first, answerer());
        if (!out.writeBlock(first->answer)) result.writeError = out.error();
        return result;
    }

    std::deque<std::unique_ptr<Block>> inFlight;  // in input order; outlives the threads
    std::vector<std::unique_ptr<Block>> spare;     // written blocks, kept for their storage
    Pool pool(jobs, answerer);
    const std::size_t limit = kBlocksPerJob * static_cast<std::size_t>(jobs);
    std::size_t bytesInFlight = 0;
    auto writeFront = [&] {
        Block& front = *inFlight.front();
        pool.waitFor(front);
        const bool written = out.writeBlock(front.answer);
        bytesInFlight -= front.text.size();
        front.text.clear();
        front.ends.clear();
        front.answer.clear();
        front.done = false;
        spare.push_back(std::move(inFlight.front()));
        inFlight.pop_front();
        return written;
    };
    bytesInFlight += first->text.size();
    pool.add(first.get());
    inFlight.push_back(std::move(first));
    while (more) {
        if ((inFlight.size() >= limit || bytesInFlight >= kBytesInFlight) && !writeFront()) break;
        std::unique_ptr<Block> block;
        if (spare.empty()) {
            block = std::make_unique<Block>();
        } else {
            block = std::move(spare.back());
            spare.pop_back();
        }
        more = readBlock(in, *block);
        if (block->ends.empty()) break;
        bytesInFlight += block->text.size();
        pool.add(block.get());
        inFlight.push_back(std::move(block));
    }
    while (!inFlight.empty() && out.error() == 0) writeFront();
    result.writeError = out.error();
    result.readError = in.error();
    return result;
}

}  // namespace cli
