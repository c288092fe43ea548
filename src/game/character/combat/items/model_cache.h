#pragma once

#include "game/core/prelude.h"
#include "game/data/api/item_config.h"

namespace game {

/// What a cache logs when it cannot load a model.
struct ModelLoadErrors {
    std::string_view context;
    std::string_view noComponent;
};

/// A character's models of one kind of item. Each is loaded when it is first needed, and stays below the cache.
template <typename Model>
class ModelCache : public Component {
public:
    std::span<const Ref<Model>> ObjectsCache() const { return m_models; }

protected:
    Model* FindModel(const ItemConfig& config) const {
        const auto found =
            std::ranges::find_if(m_models, [&](const Model* model) { return model && &model->Config() == &config; });
        return found == m_models.end() ? nullptr : found->Get();
    }

    /// The new model is inactive.
    Model* LoadModel(std::string_view templateName, const ModelLoadErrors& errors) {
        const Template* source = LoadAsset<Template>(templateName);
        if (!source) {
            LogError("{}: failed to load from resources prefab[{}]", errors.context, templateName);
            return nullptr;
        }
        GameObject& object = Instantiate(*source, {.parent = &Object(), .active = false});
        Model* model = object.Find<Model>();
        if (!model) {
            LogError("{}: {}", errors.context, errors.noComponent);
            object.Destroy();
            return nullptr;
        }
        object.SetLocalPose({}, {}, object.LocalScale());
        object.SetLayerWithDescendants(Object().Layer());
        m_models.push_back(model);
        return model;
    }

    std::vector<Ref<Model>> m_models;
};

} // namespace game
