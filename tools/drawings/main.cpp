// SPDX-License-Identifier: MIT
// gen-drawings OUTDIR: writes lap.bmp, cover.bmp and hammer.xpm into OUTDIR.
// gen-drawings --icon SIZE FILE: writes the hammer drawn at SIZE x SIZE as XPM.
#include "hammer.h"
#include "joints.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Turns the drawing functions' results into files: either one XPM icon at a listed size, or two
// bitmaps and the default icon. main picks the mode from its arguments, and every output goes
// through writeFile, whose result decides between exit status 0 and 1; bad arguments give 2.
bool writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check below also catches an error that shows up
    // only then, such as a full disk.
    out.close();
    if (!out) {
        std::fprintf(stderr, "gen-drawings: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

std::string bytesOf(const std::vector<std::uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--icon") {
        for (const int size : drawings::kIconSizes)
            if (std::to_string(size) == argv[2]) return writeFile(argv[3], drawings::hammerXpm(size)) ? 0 : 1;
        std::fprintf(stderr, "gen-drawings: no icon size %s\n", argv[2]);
        return 2;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen-drawings OUTDIR | gen-drawings --icon SIZE FILE\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    bool ok = writeFile(dir / "lap.bmp", bytesOf(drawings::lapJointDrawing().toBmp()));
    // The write stands left of && so that it still runs after an earlier failure.
    ok = writeFile(dir / "cover.bmp", bytesOf(drawings::coverPlateDrawing().toBmp())) && ok;
    ok = writeFile(dir / "hammer.xpm", drawings::hammerXpm()) && ok;
    return ok ? 0 : 1;
}
