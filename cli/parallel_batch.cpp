// SPDX-License-Identifier: MIT
#include "cli/parallel_batch.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace cli {

namespace {

// Chunks held at once per thread: one being answered and a few answered ones
// waiting behind an earlier chunk whose thread was held up.
constexpr std::size_t kChunksPerJob = 4;

struct Slot {
    ChunkReader::Chunk chunk;
    std::string answer;
    bool done = false;  // answered, waiting for its turn (Batch::outputMutex_)
};

// Every thread, the calling one too, takes the next chunk of the input under a
// short lock, answers it into its slot and writes it when its turn comes: the
// thread that answers the chunk next in line writes it and every answered one
// behind it while the others go on answering. A thread waits only when all
// slots are taken behind a chunk not yet answered.
class Batch {
public:
    Batch(ChunkReader& in, OutputBuffer& out, int jobs, const AnswererFactory& answerer)
        : in_(in),
          out_(out),
          answerer_(answerer),
          jobs_(jobs),
          slots_(kChunksPerJob * static_cast<std::size_t>(jobs)),
          inLine_(slots_.size(), nullptr),
          // Long lines make large chunks: the input held stays within twice the usual.
          bytesLimit_(2 * slots_.size() * in.readSize())
    {
        free_.reserve(slots_.size());
        for (Slot& slot : slots_) free_.push_back(&slot);
    }

    // Answers the whole input on this thread and, when it is more than one
    // chunk, on the other threads as well.
    void run()
    {
        const LineAnswerer own = answerer_();
        const Taken first = take();
        if (!first) return;
        std::vector<std::thread> helpers;
        if (first.more) {
            helpers.reserve(static_cast<std::size_t>(jobs_ - 1));
            try {
                for (int i = 1; i < jobs_; ++i) helpers.emplace_back([this, answerLine = answerer_()] { work(answerLine); });
            } catch (const std::system_error&) {  // no more threads: those running answer everything
            }
        }
        answer(first, own);
        work(own);
        for (std::thread& helper : helpers) helper.join();
    }

private:
    struct Taken {
        std::uint64_t ticket = 0;  // place in the input, and so in the output
        Slot* slot = nullptr;
        bool more = false;  // the input goes on after this chunk
        explicit operator bool() const { return slot != nullptr; }
    };

    void work(const LineAnswerer& answerLine)
    {
        while (const Taken taken = take()) answer(taken, answerLine);
    }

    void answer(const Taken& taken, const LineAnswerer& answerLine)
    {
        std::string& text = taken.slot->answer;
        ChunkReader::forEachLine(taken.slot->chunk, [&](std::string_view line) { answerLine(line, text); });
        finish(taken);
    }

    // The next chunk of the input, or none when the input has ended, reading
    // failed, or writing failed.
    Taken take()
    {
        const std::lock_guard input(inputMutex_);
        const std::uint64_t ticket = taken_;
        Slot* slot;
        {
            std::unique_lock output(outputMutex_);
            slotFree_.wait(output, [&] {
                return stopped_ ||
                       (ticket < written_ + inLine_.size() && (ticket == written_ || bytesHeld_ < bytesLimit_));
            });
            if (stopped_) return {};
            slot = free_.back();  // the last written: its storage has grown and is still in a cache
            free_.pop_back();
        }
        const bool got = in_.next(slot->chunk);
        const std::lock_guard output(outputMutex_);
        if (!got) {
            free_.push_back(slot);
            return {};
        }
        ++taken_;
        inLine_[ticket % inLine_.size()] = slot;
        bytesHeld_ += slot->chunk.text.size();
        return {ticket, slot, !in_.ended()};
    }

    // Marks the chunk answered and, when it is next in line, writes it and the
    // answered chunks behind it.
    void finish(const Taken& taken)
    {
        std::unique_lock output(outputMutex_);
        taken.slot->done = true;
        if (writing_ || taken.ticket != written_) return;
        writing_ = true;
        for (;;) {
            Slot* const front = inLine_[written_ % inLine_.size()];
            if (stopped_ || front == nullptr || !front->done) break;
            output.unlock();  // the slot stays the writer's until written_ moves past it
            const bool written = out_.writeBlock(front->answer);
            front->answer.clear();
            output.lock();
            front->done = false;
            bytesHeld_ -= front->chunk.text.size();
            inLine_[written_ % inLine_.size()] = nullptr;
            free_.push_back(front);
            ++written_;
            if (!written) stopped_ = true;
            slotFree_.notify_one();  // only the thread holding inputMutex_ waits
        }
        writing_ = false;
    }

    ChunkReader& in_;
    OutputBuffer& out_;
    const AnswererFactory& answerer_;

    const int jobs_;

    std::vector<Slot> slots_;
    std::vector<Slot*> inLine_;  // the slot of ticket t in inLine_[t % size] until it is written
    std::vector<Slot*> free_;    // slots not in line, the last freed at the back
    const std::size_t bytesLimit_;

    std::mutex inputMutex_;  // in_, taken_; taken before outputMutex_
    std::uint64_t taken_ = 0;

    std::mutex outputMutex_;  // inLine_, free_, all below, and Slot::done
    std::condition_variable slotFree_;
    std::uint64_t written_ = 0;
    std::size_t bytesHeld_ = 0;  // input of the chunks taken and not yet written
    bool writing_ = false;       // a thread is writing answered chunks
    bool stopped_ = false;       // writing failed: nothing more is read or written
};

}  // namespace

BatchResult answerInParallel(ChunkReader& in, OutputBuffer& out, int jobs, const AnswererFactory& answerer)
{
    Batch(in, out, jobs < 1 ? 1 : jobs, answerer).run();
    return {in.error(), out.error()};
}

}  // namespace cli
