#include "tools/bake/bake_models.h"

#include "tools/bake/bake_folder.h"
#include "tools/bake/model/gltf_writer.h"
#include "tools/bake/model/model_builder.h"

namespace bake {
namespace {

/// A stamp records what a model was baked from: the tool, and the digest of each source file.
Node MakeStamp(Library& library, const std::string& toolVersion) {
    Node sources;
    for (const std::string& file : library.TakeUsedFiles())
        sources.Set(file, library.Digest(file));
    return Node::MakeMap({{"tool", toolVersion}, {"sources", sources}});
}

bool IsCurrent(const Node& stamp, const Library& library, const std::string& toolVersion) {
    const auto isUnchanged = [&](const Node::Member& source) {
        return source.value == Node(library.Digest(source.key));
    };
    return stamp["tool"] == Node(toolVersion) && stamp["sources"].IsMap() &&
           std::ranges::all_of(stamp["sources"].Members(), isUnchanged);
}

} // namespace

BakeReport BakeModels(const std::filesystem::path& artFolder, const std::filesystem::path& outputFolder,
                      const std::string& toolVersion) {
    Library library(artFolder);
    BakeFolder folder(outputFolder, "models", ".glb");
    const auto bake = [&](const std::string& name, const std::function<Model()>& build) {
        folder.Update(name, IsCurrent(folder.OldStamp(name), library, toolVersion),
                      [&] { return BakeFolder::Product{WriteGlb(build()), MakeStamp(library, toolVersion)}; });
    };
    for (const std::string& name : library.ModelNames()) {
        bake(name, [&] { return BuildModel(library, name); });
        // A simpler form that would take another model's name is an error of the model itself.
        if (library.Find("models", name)["simpler"] && !library.Find("models", SimplerName(name)))
            bake(SimplerName(name), [&] { return BuildSimplerModel(library, name); });
    }
    return folder.Finish();
}

} // namespace bake
