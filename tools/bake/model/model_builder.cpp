/*
 * Builds a model from its definition in the library. BuildForm resolves the variables, adds the
 * skeleton, lets ShapeAssembler walk the tree of shapes, and makes the clips last. The walk hands
 * a Context down by value, so what an item sets reaches the items inside it but not its
 * neighbours. The model, the gathered meshes and the surfaces for `stick` and `drop` are shared by
 * the whole walk, so the order of items matters: a shape can rest only on what came before it.
 */
#include "tools/bake/model/model_builder.h"

#include "platform/math/scalar.h"
#include "tools/bake/clips/clip_builder.h"
#include "tools/bake/model/mesh_collector.h"
#include "tools/bake/shapes/copies.h"
#include "tools/bake/shapes/finish.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

constexpr int k_deepestNesting = 32;
constexpr float k_defaultBlend = 0.06f;
/// The node that holds the shapes which no named item claims.
constexpr std::string_view k_bodyName = "Body";

Matrix4 Scaling(Vector3 scale) {
    return Matrix4::FromPose({}, {}, scale);
}

Matrix4 Translation(Vector3 position) {
    return Matrix4::FromPose(position, {});
}

/// What an item inherits from the items around it.
struct Context {
    Matrix4 toModel;
    Style style;
    /// The named item that the shapes belong to.
    int node = ModelNode::k_none;
    // The parent for a named item that has no named item around it; set by `bone`.
    int bone = ModelNode::k_none;
    BoneChain chain;
    /// On the far side of a mirror across X, where left and right names swap.
    bool otherSide = false;
    /// Stuck on a surface, and so not something to stick on.
    bool stuck = false;
    int depth = 0;

    std::string Sided(const Value& name) const { return otherSide ? OtherSide(name.Text()) : name.Text(); }
};

/// The scalings that make an item and its mirror images.
std::vector<Vector3> Reflections(const Value& mirror) {
    // Starts with the item itself and doubles with each letter: "xz" gives (1, 1, 1) and (-1, 1,
    // 1), then (1, 1, -1) and (-1, 1, -1).
    std::vector<Vector3> reflections{{1, 1, 1}};
    for (const char axis : mirror ? mirror.Text() : "") {
        if (axis < 'x' || axis > 'z')
            mirror.Fail("a mirror is made of the letters x, y and z");
        const Vector3 flip{axis == 'x' ? -1.0f : 1.0f, axis == 'y' ? -1.0f : 1.0f, axis == 'z' ? -1.0f : 1.0f};
        // Loops over a copy, because push_back may move the elements of the list being extended.
        for (const Vector3 existing : std::vector(reflections))
            reflections.push_back(Scale(existing, flip));
    }
    return reflections;
}

class ShapeAssembler {
public:
    ShapeAssembler(const Library& library, const Value& definition, Model& model)
        : m_library(library), m_definition(definition), m_model(model), m_tileSize(definition["tile"].Number(0)) {}

    void Assemble() {
        Context root;
        root.style = Style().With(m_definition);
        root.toModel = Scaling(m_definition["scale"].Triple({1, 1, 1}));
        AddItems(m_definition["shapes"], root);
        // Waits for the whole walk, since a later shape may still add to a mesh begun by an
        // earlier one.
        m_meshes.MoveInto(m_model);
    }

private:
    void AddItems(const Value& items, Context context) {
        // Groups and parts both add a level. A part that contains itself is stopped on entering
        // level 33 instead of recursing without end.
        if (++context.depth > k_deepestNesting)
            items.Fail("a part uses itself");
        // Takes points in the space of the surrounding item, but the hit it returns is in the
        // model's space, so a slope is measured against the model's up axis.
        const GroundProbe ground = [&](Vector3 point) { return GroundAt(context.toModel.TransformPoint(point)); };
        for (const Value& item : items.Items()) {
            CheckKeys(item);
            // All copies are placed before the first is added, so a scattered item never lands on
            // its own copies. `if` is read from the copy and can depend on its index, while
            // `mirror` is read from the item and is the same for all copies.
            for (const Copy& copy : CopiesOf(item, ground))
                if (copy.item["if"].Flag(true))
                    for (const Vector3 reflection : Reflections(item["mirror"]))
                        AddCopy(copy, reflection, context);
        }
    }

    void CheckKeys(const Value& item) const {
        const ShapeKind* kind = FindShapeKind(item);
        Value::Keys keys = StyleKeysWith(kind ? ShapeKeys(*kind) : Value::Keys{"use", "group"});
        keys.insert(keys.end(), {"at", "rot", "scale", "drop", "stick", "mirror", "repeat", "ring", "grid", "each",
                                 "scatter", "step", "turn", "if", "let", "name", "extras", "bone", "blend"});
        // The item passes arguments to a part as plain keys, so the names of that part's
        // parameters are allowed too.
        const auto parameters = item["use"] ? PartOf(item).parameters.Entries() : Value().Entries();
        for (const auto& [name, fallback] : parameters)
            keys.push_back(name);
        item.AllowOnly(keys);
    }

    void AddCopy(const Copy& copy, Vector3 reflection, Context context) {
        // Brings the item's own `let` into scope before the other keys of the copy are read, so
        // that they can use it.
        const Value item = copy.item.In(copy.item.Variables().WithAll(copy.item["let"]));
        // Must run before `otherSide` flips. It takes this copy's reflection separately to choose
        // the bone names, and the frame it sets holds only the inherited mirror; Place then
        // applies the copy's own reflection once.
        if (item["bone"])
            AttachToBones(item, reflection.x < 0, context);
        // A mirror inside a mirror cancels out: `LHand` becomes `RHand` and then `LHand` again.
        context.otherSide ^= reflection.x < 0;
        context.style = context.style.With(item);
        context.stuck |= item["stick"].Flag();
        // The reflection stands left of the offset and of `at`, so the mirror plane goes through
        // the surrounding item's origin: with `at` x = 2 and an offset of 1, the copy sits at 3
        // and its image at -3.
        context.toModel = Place(item, context.toModel * Scaling(reflection) * copy.offset);
        // Needs the finished `toModel`, from which the node takes its pose. Shapes further down
        // then belong to this node.
        if (item["name"])
            context.node = AddNode(item, context);

        if (const ShapeKind* kind = FindShapeKind(item))
            AddShape(*kind, item, context);
        else
            AddItems(item["use"] ? ShapesOfPart(item) : item["group"], context);
    }

    /// Positions are then measured from the first bone.
    void AttachToBones(const Value& item, bool reflected, Context& context) const {
        std::vector<int> bones;
        for (const Value& name : item["bone"].Items()) {
            bones.push_back(
                RequireNode(m_model, reflected ? OtherSide(context.Sided(name)) : context.Sided(name), name));
            // AddSkeleton fills the model first, so bones have the same index as node and as
            // joint. An index past the joints is a node made for a named item or a body.
            if (m_model.skins.empty() || bones.back() >= std::ssize(m_model.skins[0].joints))
                name.Fail("is not a bone of the model's skeleton");
        }
        if (bones.empty())
            item["bone"].Fail("names no bone");
        // Leaves the surrounding named item: unnamed shapes now go to the skinned body, and named
        // items hang from the first bone.
        context.node = ModelNode::k_none;
        context.bone = bones[0];
        context.chain = BoneChain(m_model, bones, item["blend"].Number(k_defaultBlend));
        context.toModel = m_model.NodeToModel(bones[0]) * Scaling({context.otherSide ? -1.0f : 1.0f, 1, 1});
    }

    // Applies `at`, then `stick`, then `drop`, and the item's own rotation and scale last, so
    // `rot` changes neither the direction of `at` nor that of `stick`.
    Matrix4 Place(const Value& item, const Matrix4& frame) const {
        const Vector3 at = item["at"].Triple();
        Matrix4 placed = frame * Translation(at);
        if (item["stick"].Flag())
            placed = Stick(item["stick"], placed);
        if (item["drop"].Flag()) {
            const Vector3 origin = placed.Translation();
            const std::optional<SurfaceHit> ground = GroundAt(origin);
            if (!ground)
                item.Fail(fmt::format("there is no ground at {:.1f}, {:.1f}", origin.x, origin.z));
            // Makes `at.y` a height above the ground. With ground at 3, `at.y` 0.5 and the origin
            // at 1.5, the shift is 3 + 0.5 - 1.5 = 2, and the origin ends at 3.5. Standing on the
            // left, the shift is along the model's vertical, however the frame is turned.
            placed = Translation({0, ground->point.y + at.y - origin.y, 0}) * placed;
        }
        return placed * Matrix4::FromPose({}, Quaternion::Euler(item["rot"].Triple()), item["scale"].Triple({1, 1, 1}));
    }

    /// Slides a frame along a direction until it meets a shape, and lays it flat on that.
    Matrix4 Stick(const Value& stick, const Matrix4& frame) const {
        const Vector3 origin = frame.Translation();
        // A list is a direction in the frame's own axes, so it turns and mirrors with the frame;
        // otherwise the ray goes along -Z.
        const Vector3 direction =
            frame.TransformVector(stick.IsList() ? stick.Triple() : Vector3{0, 0, -1}).Normalized();
        // Terrain and stuck shapes are not in `m_solids`, so the ray passes through them.
        const std::optional<SurfaceHit> hit = m_solids.Raycast(origin, direction);
        if (!hit)
            stick.Fail("meets no shape to stick on");
        // Read from right to left: bring the frame's origin to zero, turn the side that faces back
        // along the ray onto the surface normal, and move the result to the hit.
        return Matrix4::FromPose(hit->point, Quaternion::FromToRotation(-direction, hit->normal)) *
               Translation(-origin) * frame;
    }

    std::optional<SurfaceHit> GroundAt(Vector3 point) const {
        constexpr float k_sky = 1000;
        // As soon as there is terrain, it alone counts as ground; until then the other solids do.
        // The ray starts high above, so the height of `point` has no effect and the ground may lie
        // above it.
        return (m_terrain.faces.empty() ? m_solids : m_terrain).Raycast({point.x, k_sky, point.z}, {0, -1, 0});
    }

    struct Part {
        Value parameters;
        Value shapes;
    };

    Part PartOf(const Value& item) const {
        const Value part = m_library.Require("parts", item["use"]);
        // A part is either a bare list of shapes or a map with `shapes` and optional `params`.
        if (part.IsList())
            return {{}, part};
        part.AllowOnly({"params", "shapes"});
        return {part["params"], part.Required("shapes")};
    }

    /// A part sees the palette, the model's `let` and its own parameters.
    Value ShapesOfPart(const Value& item) const {
        const auto [parameters, shapes] = PartOf(item);
        // Built on the definition's variables, not the item's, so a `let` or copy index from the
        // place of use reaches the part only through a parameter.
        const Scope scope = m_definition.Variables().WithParameters(parameters.In({}, item.Chance()), item);
        return shapes.In(scope, item.Chance());
    }

    /// A node takes position, rotation and scale; a reflection or shear stays in its mesh.
    int AddNode(const Value& item, const Context& context) {
        ModelNode node;
        node.name = context.Sided(item["name"]);
        // The nearest named item comes first, then the bone. With neither, the node is a root and
        // its local pose is its pose in the model.
        node.parent = context.node == ModelNode::k_none ? context.bone : context.node;
        const Matrix4 local = node.parent == ModelNode::k_none
                                  ? context.toModel
                                  : m_model.NodeToModel(node.parent).Inverse() * context.toModel;
        // The pose is rebuilt from where the axes end up. Lengths are never negative, so an item
        // mirrored across X gets an unturned node of scale 1, and AddShape, which undoes the
        // node's real pose, leaves x = 1 at -1 in the mesh.
        const Vector3 up = local.TransformVector({0, 1, 0});
        const Vector3 forward = local.TransformVector({0, 0, 1});
        node.position = local.Translation();
        node.rotation = Quaternion::LookRotation(forward, up);
        node.scale = {local.TransformVector({1, 0, 0}).Length(), up.Length(), forward.Length()};
        node.extras = item["extras"].ToNode();
        m_model.nodes.push_back(std::move(node));
        return static_cast<int>(m_model.nodes.size()) - 1;
    }

    void AddShape(const ShapeKind& kind, const Value& item, const Context& context) {
        Surface surface = BuildShape(kind, item, context.style, context.toModel);
        // Must come before the transform below, because rays are cast in the model's space.
        if (!context.stuck)
            (kind.name == "terrain" ? m_terrain : m_solids).Append(surface);

        const std::string material = context.style.material ? context.style.material.Text() : "";
        if (context.node != ModelNode::k_none) {
            surface.Transform(m_model.NodeToModel(context.node).Inverse());
            m_meshes.Add(context.node, material, surface.faces, nullptr);
            return;
        }
        std::map<std::string, std::vector<Face>> tiles;
        // A face goes whole to the tile that holds its centre; it is not cut at the border.
        for (Face& face : surface.faces)
            tiles[BodyNameAt(face.Center())].push_back(std::move(face));
        // Body nodes keep the default pose, so faces go in as they are, in the model's space. With
        // a skin, shapes outside any `bone` need weights as well, which the default chain
        // supplies.
        for (const auto& [name, faces] : tiles)
            m_meshes.Add(BodyNode(name), material, faces, m_model.skins.empty() ? nullptr : &context.chain);
    }

    /// A level's body is split into tiles, so that what is out of sight can be left out.
    std::string BodyNameAt(Vector3 point) const {
        if (m_tileSize <= 0)
            return std::string(k_bodyName);
        // Rounds down, so tiles on both sides of zero stay apart: with a tile size of 10, x = -3
        // and z = 12 fall in tile -1, 1.
        return fmt::format("{}_{}_{}", k_bodyName, std::floor(point.x / m_tileSize), std::floor(point.z / m_tileSize));
    }

    int BodyNode(const std::string& name) {
        // Stores the index that the node gets when it is appended just below, so no other node may
        // be added in between.
        const auto [entry, isNew] = m_bodyNodes.try_emplace(name, m_model.nodes.size());
        if (isNew) {
            ModelNode& node = m_model.nodes.emplace_back();
            node.name = name;
            node.skin = m_model.skins.empty() ? ModelNode::k_none : 0;
            node.extras = m_definition["extras"].ToNode();
        }
        return entry->second;
    }

    const Library& m_library;
    Value m_definition;
    Model& m_model;
    float m_tileSize;
    MeshCollector m_meshes;
    std::map<std::string, int> m_bodyNodes;
    /// Everything so far, in the model's space, for `stick` and `drop`.
    Surface m_solids;
    Surface m_terrain;
};

} // namespace

namespace {

/// The simpler form shares the model's nodes and skin. Its shapes see the variable `detail`, 1 in the model itself and
/// the share of `simpler` in that form, by which their sides, bands and cells are scaled; they may also read it to
/// leave out what the simpler form does without.
Model BuildForm(const Library& library, std::string_view name, bool isSimpler) {
    // Resolved twice: here with the palette alone, to read `simpler` and `let`, and again below
    // with `detail` and `let` in scope for the shapes.
    Value definition = library.Find("models", name).In(library.Palette());
    definition.AllowOnly(StyleKeysWith({"let", "skeleton", "shapes", "clips", "scale", "tile", "extras", "simpler"}));
    const float detail = isSimpler ? definition.Required("simpler").Number() : 1;
    if (detail <= 0 || detail > 1)
        definition["simpler"].Fail("is a share of the detail, above 0 and at most 1");
    if (definition["simpler"] && library.Find("models", SimplerName(name)))
        definition["simpler"].Fail(
            fmt::format("its simpler form would take the name of the model '{}'", SimplerName(name)));
    definition = definition.In(library.Palette().With("detail", detail).WithAll(definition["let"]));

    Model model;
    const Value skeleton = definition["skeleton"] ? library.Require("skeletons", definition["skeleton"]) : Value();
    // Has to go in while the model is empty, so that joint numbers equal node numbers, and before
    // the shapes, which look bones up by name.
    if (skeleton)
        AddSkeleton(model, skeleton);
    ShapeAssembler(library, definition, model).Assemble();
    // Comes after the shapes, so the model handed over already has the nodes of named items.
    if (!isSimpler)
        model.clips = BuildClips(library, definition["clips"], model, skeleton);
    return model;
}

} // namespace

std::string SimplerName(std::string_view name) {
    return fmt::format("{}_simple", name);
}

Model BuildModel(const Library& library, std::string_view name) {
    return BuildForm(library, name, false);
}

Model BuildSimplerModel(const Library& library, std::string_view name) {
    return BuildForm(library, name, true);
}

} // namespace bake
