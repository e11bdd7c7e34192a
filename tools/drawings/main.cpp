// gen-drawings OUTDIR: writes lap.bmp, cover.bmp and hammer.xpm into OUTDIR.
#include "hammer.h"
#include "joints.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen-drawings OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    bool ok = writeFile(dir / "lap.bmp", bytesOf(drawings::lapJointDrawing().toBmp()));
    ok = writeFile(dir / "cover.bmp", bytesOf(drawings::coverPlateDrawing().toBmp())) && ok;
    ok = writeFile(dir / "hammer.xpm", drawings::hammerXpm()) && ok;
    return ok ? 0 : 1;
}
