// SPDX-License-Identifier: MIT
#pragma once
// A batch computed by several threads: the input is cut into chunks of whole
// lines, the chunks are answered in parallel, and their answers are written in
// input order, so the output is the one a single thread writes.
#include "cli/options.h"
#include "cli/streams.h"

#include <functional>
#include <string>
#include <string_view>

namespace cli {

// Answers one batch line into `out`. Each thread calls its own.
using LineAnswerer = std::function<void(std::string_view line, std::string& out)>;
// Makes the answerer of one thread.
using AnswererFactory = std::function<LineAnswerer()>;

struct BatchResult {
    int readError = 0;   // errno of a failed read; what was read before is answered
    int writeError = 0;  // errno of a failed write; nothing is written after it
};

// Reads all lines of `in` and writes their answers to `out` with `jobs` threads
// (at least 1; the calling thread is one). Holds a few chunks per thread in
// memory; an input that fits in one chunk is answered on the calling thread alone.
BatchResult answerInParallel(ChunkReader& in, OutputBuffer& out, int jobs, const AnswererFactory& answerer);

}  // namespace cli
