#include "platform/render/display.h"
#include "tools/drive/commands.h"

namespace tools {

using namespace platform;

namespace {

void Shot(Driver& driver, Arguments& arguments) {
    // Skeletons are posed only once they have been seen.
    Display& display = driver.GetDisplay();
    display.DrawFrame();
    driver.RunFrame();
    SavePng(display.Screenshot(), arguments.Rest());
}

} // namespace

void AddRunCommands(Driver& driver) {
    driver.AddCommand("run", [](Driver& driver, Arguments& arguments) { driver.RunSeconds(arguments.Number()); });
    driver.AddCommand("allow", [](Driver& driver, Arguments& arguments) { driver.AllowErrors(arguments.Rest()); });
    driver.AddCommand("shot", Shot);
    driver.AddCommand("measure", [](Driver& driver, Arguments&) { driver.Measure(); });
    driver.AddCommand("report",
                      [](Driver& driver, Arguments& arguments) { WriteOutput(arguments.Rest(), driver.Report()); });
}

void WriteOutput(std::string_view file, const Node& json) {
    if (file == "-")
        fmt::print("{}\n", WriteJson(json));
    else
        WriteFileAtomically(file, WriteJson(json) + "\n");
}

} // namespace tools
