#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

/// A contact sheet of baked models, for looking at art without starting the game.
struct PreviewOptions {
    std::filesystem::path picture;
    std::vector<std::string> models;
    /// "model#clip". With clips, each becomes a strip of poses of the first model.
    std::vector<std::string> clips;
    /// Models that the shown one holds, as "model@bone".
    std::vector<std::string> attachments;
    /// Degrees around the model from which it is seen; 0 is its front and 90 its right side.
    std::vector<float> sides{0, 35, 90, 200};
    float pitch = 10;
    float zoom = 1;
    /// What to look at instead of the middle: x, y and z.
    std::vector<float> focus;
    int poses = 8;
    int cellSize = 320;
    /// Pictures in a row; 0 gives each model or clip its own row.
    int columns = 0;
};

void DrawPreview(const std::filesystem::path& bakedFolder, const PreviewOptions& options);

} // namespace bake
