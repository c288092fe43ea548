/*
 * Photographs baked models offscreen and saves the pictures as one PNG sheet. DrawPreview sets up
 * a single Studio; Show puts a model into its world and Shoot takes a picture of it, while
 * ShootClip does this for the poses of a clip. Show must come before Shoot, because it sets the
 * bounds that place the camera. The cells are stitched in the order in which they were taken, so
 * the loops decide the layout.
 */
#include "tools/bake/preview/preview.h"

#include <fmt/core.h>

#include "platform/animation/clip_player.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/model/model.h"
#include "platform/model/module.h"
#include "platform/physics/module.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/lighting.h"
#include "platform/render/module.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace bake {
namespace {

using namespace platform;

constexpr float k_fieldOfView = 22;
constexpr float k_sunPitch = 35;
constexpr Color k_backdrop{0.72f, 0.80f, 0.88f};

size_t CountTriangles(const Model& model) {
    size_t count = 0;
    for (const Mesh& mesh : model.meshes)
        count += mesh.TriangleCount();
    return count;
}

/// A lit, empty world in which models are photographed one at a time.
class Studio {
public:
    Studio(const std::filesystem::path& bakedFolder, const PreviewOptions& options)
        : m_options(options), m_world(m_clock, {.assetRoots = {ContentFolder() / "assets", bakedFolder}}) {
        RegisterModel(m_world.Types());
        RegisterPhysics(m_world.Types());
        RegisterRender(m_world.Types());
        // A level's props carry the game's components; the picture needs only what they look like.
        m_world.Types().LeaveOutUnknownComponents();
        InstallService<Display>(
            DisplayOptions{.width = options.cellSize, .height = options.cellSize, .offscreen = true});
        m_camera = &GameObject::Create("Camera").Add<Camera>();
        m_camera->fxaa = true;
        m_camera->fieldOfView = k_fieldOfView;
        m_camera->background = Background::Color;
        m_camera->backgroundColor = k_backdrop;
        m_environment = &GameObject::Create("Light").Add<Environment>();
        m_environment->lighting.sunPitch = k_sunPitch;
        // Fog begins at the far plane, so it does not tint what the camera can see.
        m_environment->lighting.fogStart = m_camera->farClip;
        m_environment->lighting.fogEnd = 2 * m_camera->farClip;
    }

    GameObject& Show(const std::string& model) {
        // The earlier model is switched off rather than destroyed, which is enough to keep it out
        // of the next picture.
        if (m_subject)
            m_subject->SetActive(false);
        m_subject = &Spawn(model);
        // Taken from the model at rest and without attachments, so the framing stays the same for
        // all poses and whatever the model holds.
        m_bounds = RequireAsset<Model>(model).RestBounds();
        LogInfo("{}: {} triangles", model, CountTriangles(RequireAsset<Model>(model)));
        for (const std::string& attachment : m_options.attachments) {
            // "sword@RHand" gives the model `sword` and the bone `RHand`. Without an `@`, the one
            // word serves as both.
            const std::vector<std::string_view> words = Split(attachment, '@');
            GameObject* bone = m_subject->FindChild(words.back());
            if (!bone)
                throw DataError(fmt::format("'{}' has no bone '{}'", model, words.back()));
            Spawn(std::string(words.front())).SetParent(bone, Keep::LocalPose);
        }
        return *m_subject;
    }

    Pixels Shoot(float side) {
        constexpr float k_sunFromCamera = 35;
        constexpr float k_nearShare = 0.05f;
        const std::vector<float>& at = m_options.focus;
        const Vector3 focus = at.empty() ? m_bounds.center : Vector3{at[0], at[1], at[2]};
        // Puts the camera where a sphere as large as the bounds just fills the view. The sine of
        // 11 degrees is about 0.19, so a radius of 1 gives a distance of about 5.2, and a zoom of
        // 2 halves it.
        const float distance =
            m_bounds.extents.Length() / std::sin(k_fieldOfView / 2 * k_degreesToRadians) / m_options.zoom;
        // The half turn puts the camera on the +Z side for `side` 0, looking back at the model's
        // front.
        const Quaternion view = Quaternion::Euler(m_options.pitch, side + 180, 0);
        m_camera->Object().SetPose(focus + view * Vector3::Back() * distance, view);
        m_camera->nearClip = distance * k_nearShare;
        // The sun turns with the camera, so a model is lit from the same angle in each picture.
        m_environment->lighting.sunYaw = side + 180 + k_sunFromCamera;
        return Service<Display>().Screenshot();
    }

private:
    GameObject& Spawn(const std::string& model) {
        // Makes a template in memory with `model` as its only entry, so the model needs no
        // template of its own.
        const Node definition = Node::MakeMap({{"model", model}});
        return Instantiate(*ReadValue<const Template*>(definition, ReadContext(m_world.GetAssets())));
    }

    const PreviewOptions& m_options;
    // Must stay above `m_world`, which receives the clock when it is constructed; members are
    // built in the order of declaration.
    SteppedClock m_clock;
    World m_world;
    Ref<Camera> m_camera;
    Ref<Environment> m_environment;
    Ref<GameObject> m_subject;
    Bounds m_bounds;
};

void ShootClip(Studio& studio, const std::string& name, const PreviewOptions& options, std::vector<Pixels>& cells) {
    const AnimationClip* clip = LoadClip(name);
    if (!clip)
        throw DataError(fmt::format("there is no clip '{}'", name));
    // Show spawns a new instance, so no player or pose carries over from the clip before.
    ClipPlayer& player = studio.Show(options.models.front()).Add<ClipPlayer>();
    player.AddClip(name, *clip);
    player.Play(name);
    // The end of a looping clip equals its start and is left out: 8 poses stand at 0/8 to 7/8.
    // Other clips run from 0/7 to 7/7. The minimum of 1 avoids dividing by zero for a single pose.
    const int steps = std::max(clip->IsLooping() ? options.poses : options.poses - 1, 1);
    for (const float side : options.sides) {
        for (int pose = 0; pose < options.poses; ++pose) {
            player.Seek(clip->Length() * static_cast<float>(pose) / static_cast<float>(steps));
            cells.push_back(studio.Shoot(side));
        }
    }
}

// Needs at least one cell, and all cells of the size of the first.
Pixels Stitch(const std::vector<Pixels>& cells, int columns) {
    const int width = cells.front().width, height = cells.front().height;
    const int count = static_cast<int>(cells.size());
    // Rounds the rows up: 10 cells in 4 columns need (10 + 3) / 4 = 3 rows, and the last two
    // places stay blank.
    Pixels sheet = Pixels::Blank(width * columns, height * ((count + columns - 1) / columns));
    for (int cell = 0; cell < count; ++cell)
        for (int y = 0; y < height; ++y)
            std::copy_n(&cells[cell].bytes[cells[cell].OffsetOf(0, y)], width * sheet.BytesPerPixel(),
                        &sheet.bytes[sheet.OffsetOf(cell % columns * width, cell / columns * height + y)]);
    return sheet;
}

} // namespace

void DrawPreview(const std::filesystem::path& bakedFolder, const PreviewOptions& options) {
    Studio studio(bakedFolder, options);
    std::vector<Pixels> cells;
    for (const std::string& clip : options.clips)
        ShootClip(studio, clip, options, cells);
    if (options.clips.empty()) {
        for (const std::string& model : options.models) {
            studio.Show(model);
            for (const float side : options.sides)
                cells.push_back(studio.Shoot(side));
        }
    }
    // With clips, a row holds the poses seen from one side, matching the inner loop of ShootClip.
    const int rowLength = options.clips.empty() ? static_cast<int>(options.sides.size()) : options.poses;
    SavePng(Stitch(cells, options.columns > 0 ? options.columns : rowLength), options.picture);
}

} // namespace bake
