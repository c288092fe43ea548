#include "tools/bake/bake_models.h"

#include "platform/base/files.h"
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

void RemoveStaleModels(const std::filesystem::path& folder, const Node& stamps) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (!stamps.Find(entry.path().stem().string()))
            std::filesystem::remove(entry.path());
}

} // namespace

BakeReport BakeModels(const std::filesystem::path& artFolder, const std::filesystem::path& outputFolder,
                      const std::string& toolVersion) {
    const std::filesystem::path folder = outputFolder / "models";
    const std::filesystem::path stampFile = outputFolder / "model_stamps.json";
    const Node oldStamps = TryParseJson(ReadFile(stampFile).value_or("")).value_or(Node());
    std::filesystem::create_directories(folder);

    Library library(artFolder);
    BakeReport report;
    Node stamps = Node::MakeMap();
    for (const std::string& name : library.ModelNames()) {
        const std::filesystem::path file = folder / (name + ".glb");
        if (IsCurrent(oldStamps[name], library, toolVersion) && std::filesystem::exists(file)) {
            stamps.Set(name, oldStamps[name]);
            continue;
        }
        try {
            WriteFileAtomically(file, WriteGlb(BuildModel(library, name)));
            stamps.Set(name, MakeStamp(library, toolVersion));
            report.baked.push_back(name);
        } catch (const DataError& error) {
            report.errors.push_back(fmt::format("{} (in the model '{}')", error.what(), name));
        }
    }
    RemoveStaleModels(folder, stamps);
    if (stamps != oldStamps)
        WriteFileAtomically(stampFile, WriteJson(stamps));
    return report;
}

} // namespace bake
