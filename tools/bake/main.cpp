/*
 * Runs the baking tool from the command line. With no subcommand it bakes models and sounds;
 * `draw` does the same and then draws a picture from the baked files, while `icon` converts one
 * picture and bakes nothing. Errors in single sources are collected in reports and printed by
 * Show, and exceptions end in the handler of main. Both ways lead to a failing exit code.
 */
#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "platform/base/files.h"
#include "tools/bake/bake_models.h"
#include "tools/bake/bake_sounds.h"
#include "tools/bake/icon.h"
#include "tools/bake/preview/preview.h"

namespace {

/// Differs for each build of this program, so that a change to the tool bakes everything again.
std::string ToolVersion() {
    // On Linux this path leads to the running executable, so its write time changes when it is
    // built anew.
    return std::to_string(std::filesystem::last_write_time("/proc/self/exe").time_since_epoch().count());
}

// The parser keeps references to these fields and fills them later, so `preview` must live until
// parsing is done.
void AddPreviewOptions(CLI::App& draw, bake::PreviewOptions& preview) {
    draw.add_option("picture", preview.picture, "The PNG file to write")->required();
    draw.add_option("models", preview.models, "The models to show")->required();
    draw.add_option("--clips", preview.clips, "model#clip: show these as strips of poses of the first model");
    draw.add_option("--hold", preview.attachments, "model@bone: attach these");
    draw.add_option("--sides", preview.sides, "Degrees around the model: 0 is its front, 90 its right side");
    draw.add_option("--pitch", preview.pitch, "Degrees above the horizon");
    draw.add_option("--zoom", preview.zoom)->check(CLI::PositiveNumber);
    draw.add_option("--focus", preview.focus, "The point to look at")->expected(3);
    draw.add_option("--poses", preview.poses, "Poses in a strip")->check(CLI::PositiveNumber);
    draw.add_option("--size", preview.cellSize, "Pixels across one picture")->check(CLI::PositiveNumber);
    draw.add_option("--columns", preview.columns, "Pictures in a row");
}

// Returns whether the report is free of errors; having had nothing to bake counts as success.
bool Show(const bake::BakeReport& report, std::string_view kind) {
    if (!report.baked.empty())
        fmt::print("Baked {} {}\n", report.baked.size(), kind);
    for (const std::string& error : report.errors)
        fmt::print(stderr, "error: {}\n", error);
    return report.errors.empty();
}

bool Bake(const std::filesystem::path& art, const std::filesystem::path& output) {
    // The result is kept for later, so that sounds are baked and their errors shown even when
    // models have failed.
    const bool hasModels = Show(bake::BakeModels(art, output, ToolVersion()), "models");
    return Show(bake::BakeSounds(art, output, ToolVersion()), "sounds") && hasModels;
}

} // namespace

int main(int argc, char** argv) try {
    std::filesystem::path art = "art";
    std::filesystem::path output = platform::ContentFolder() / "baked";
    bake::PreviewOptions preview;
    std::filesystem::path iconSvg;
    std::filesystem::path iconPng;
    int iconSize = 256;

    CLI::App app("Turns the text sources of the game's art into the files that it loads.");
    app.add_option("--art", art, "The folder of sources")->capture_default_str();
    app.add_option("--output", output, "The folder to bake into");
    CLI::App* draw = app.add_subcommand("draw", "Bake, then draw models or clips to a picture");
    AddPreviewOptions(*draw, preview);
    CLI::App* icon = app.add_subcommand("icon", "Draw a square SVG picture as a PNG icon, and bake nothing");
    icon->add_option("svg", iconSvg, "The picture")->required();
    icon->add_option("png", iconPng, "The PNG file to write")->required();
    icon->add_option("--size", iconSize, "Pixels across")->check(CLI::PositiveNumber)->capture_default_str();
    // On bad arguments, and for `--help`, this macro returns from main by itself.
    CLI11_PARSE(app, argc, argv);

    // A subcommand converts to true if it was given on the command line.
    if (*icon) {
        bake::DrawIcon(iconSvg, iconPng, iconSize);
        return EXIT_SUCCESS;
    }
    // The preview draws from the output folder, so a failed bake stops before it.
    if (!Bake(art, output))
        return EXIT_FAILURE;
    if (*draw)
        bake::DrawPreview(output, preview);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return EXIT_FAILURE;
}
