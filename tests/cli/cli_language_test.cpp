// SPDX-License-Identifier: MIT
// The calculator's language: --lang chooses the captions and the warning;
// keys and error texts stay as they are.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// The calculator's run through a POSIX shell, its output and then "status N".
std::string calcOutput(const std::string& args)
{
    FILE* pipe = popen((std::string(NITY_CALC) + " " + args + " 2>&1").c_str(), "r");
    std::string out;
    char buffer[4096];
    std::size_t got;
    while (pipe != nullptr && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    return out + "status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

TEST(Texts, CalculatorLanguage)
{
    const std::string caseA = "--plate St3S --rivet St3N --force 100 --thickness 8 --per-row 9 --decimal-separator .";
    const std::string english = calcOutput("--lang en " + caseA);
    EXPECT_NE(english.find("Label8\tRivet diameter [mm]\t16\n"), std::string::npos) << english;
    EXPECT_NE(english.find("message\t\tThe entered number of rivets per row exceeds the total number of rivets.\n"),
              std::string::npos)
        << english;
    EXPECT_NE(calcOutput(caseA).find("Label8\tSrednica nita [mm]\t16\n"), std::string::npos);
    // Entry 0 is taken by either name; keys and error texts stay as they are.
    for (const char* args : {"--lang=en --plate Other --rivet Inny", "--plate Inny --rivet Other"}) {
        const std::string json = calcOutput(std::string(args) + " --format json --force 1 --thickness 1 --per-row 1");
        EXPECT_NE(json.find("\"kn\":{\"text\":\"0\""), std::string::npos) << json;
        EXPECT_NE(json.find("\"error\":\"Floating point division by zero.\""), std::string::npos) << json;
    }
    EXPECT_NE(calcOutput("--lang de").find("unknown language 'de' (pl or en)"), std::string::npos);
    EXPECT_NE(calcOutput("--lang de").find("status 2"), std::string::npos);
}
