/*
 * Merges the YAML files of the sounds folder into one tree, fills the shared instruments into each
 * sound, and hands each to a BakeFolder with a digest as its stamp. Only a sound whose digest
 * differs, or whose file is gone, is parsed, synthesised and written.
 */
#include "tools/bake/bake_sounds.h"

#include "platform/assets/node_edit.h"
#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/yaml.h"
#include "tools/bake/bake_folder.h"
#include "tools/bake/sound/synthesiser.h"

namespace bake {

using namespace platform;

namespace {

/// The `instruments` and `sounds` of every file together.
Node LoadSources(const std::filesystem::path& folder) {
    Node all = Node::MakeMap({{"instruments", Node::MakeMap()}, {"sounds", Node::MakeMap()}});
    // With the error code, a folder that cannot be opened yields no entries instead of throwing,
    // and so no sounds.
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
        const Node file = entry.path().extension() == ".yaml" ? LoadYaml(entry.path()) : Node::MakeMap();
        for (const auto& [kind, definitions] : file.Members()) {
            if (!all.Find(kind))
                definitions.Fail("expected 'instruments' or 'sounds'");
            for (const auto& [name, definition] : definitions.Members()) {
                // Names are shared by all files, so a second definition fails rather than depend
                // on the order in which the folder is read.
                if (all[kind].Find(name))
                    definition.Fail(fmt::format("'{}' is also defined at {}", name, all[kind][name].Source()));
                all.Find(kind)->Set(name, definition);
            }
        }
    }
    return all;
}

} // namespace

BakeReport BakeSounds(const std::filesystem::path& artFolder, const std::filesystem::path& outputFolder,
                      const std::string& toolVersion) {
    Node sources = LoadSources(artFolder / "sounds");
    BakeFolder folder(outputFolder, "sounds", ".wav");
    for (auto& [name, definition] : sources.Find("sounds")->Members()) {
        SubstituteNames(definition, sources["instruments"]);
        // Taken after the substitution, so that changing an instrument changes the digest of just
        // those sounds that play it.
        const Node stamp = ToHex(Sha256(toolVersion + WriteJson(definition)));
        folder.Update(name, folder.OldStamp(name) == stamp, [&] {
            // Checked inside the callback, where Update turns a DataError into a report entry for
            // this sound and the rest still bake.
            RefuseUnknownNames(definition);
            return BakeFolder::Product{WriteWav(Synthesise(ReadValue<Patch>(definition))), stamp};
        });
    }
    return folder.Finish();
}

} // namespace bake
