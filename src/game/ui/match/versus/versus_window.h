#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/match/api/match_screens.h"

namespace platform {
class Image;
class Label;
class Sprite;
} // namespace platform

namespace game {

struct CharacterData;

/// One player on the versus window: portrait, rank and nickname.
class VersusPlayerView final : public Component {
public:
    /// A character or rank that the catalog does not know hides its picture.
    void Bind(const CharacterData* character);

    void Describe(Fields& fields) override;

private:
    static void ShowPicture(Image* image, const Sprite* sprite);

    Ref<Image> m_avatarImage;
    Ref<Image> m_rankIconImage;
    Ref<Label> m_nicknameText;
};

/// Who meets whom, shown for a moment before a match that has sides.
class VersusWindow final : public WindowBase, public IVersusWindow, public IReactive {
public:
    struct VersusView {
        std::vector<Ref<VersusPlayerView>> leftPlayerViews;
        std::vector<Ref<VersusPlayerView>> rightPlayerViews;
        std::vector<Ref<GameObject>> layoutObjects;

        void Describe(Fields& fields);
    };

    void Bind(bool isOneVersusOne) override;
    float DurationAnim() const override { return m_durationAnim - 0.5f; }
    void Close();
    bool Back() override { return false; }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    static void SetActiveList(const std::vector<Ref<GameObject>>& objects, bool state);
    /// Surplus views keep what they showed; surplus characters are not shown.
    static void SetDataPlayersViews(const std::vector<CharacterData*>& characters,
                                    const std::vector<Ref<VersusPlayerView>>& views);
    Sequence CloseLater();

    std::vector<VersusView> m_views;
    float m_durationAnim = 3;
};

} // namespace game
