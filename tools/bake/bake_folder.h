#pragma once

#include <functional>

#include "platform/base/node.h"
#include "tools/bake/bake_models.h"

namespace bake {

/// One kind's baked files, each with a stamp that says what it was made from.
class BakeFolder {
public:
    struct Product {
        std::string bytes;
        platform::Node stamp;
    };

    BakeFolder(const std::filesystem::path& outputFolder, const std::string& kind, std::string ending);

    const platform::Node& OldStamp(std::string_view name) const { return m_oldStamps[name]; }
    /// Keeps a file that is current and still there, and makes any other. A `DataError` goes into the report.
    void Update(const std::string& name, bool isCurrent, const std::function<Product()>& make);
    /// Removes the files that nothing updated, and saves the stamps.
    BakeReport Finish();

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_stampFile;
    std::string m_ending;
    platform::Node m_oldStamps;
    platform::Node m_stamps = platform::Node::MakeMap();
    BakeReport m_report;
};

} // namespace bake
