/*
 * Decides whether a delivered action meets an authored condition, and reads such a condition from
 * its fields. The action is a bare byte that means something only together with its category, so
 * the two are set and compared as a pair. The remaining fields are filters, left open by NoMatter
 * or, for weapons, by an empty list.
 */
#include "game/data/api/game_actions.h"

namespace game {
namespace {

constexpr int k_groupSize = 100;

// These categories also stand for the ones numbered after them; any other concrete category
// matches only itself.
bool HeadsGroup(EGameObjectCategory category) {
    using enum EGameObjectCategory;
    return category == Environment || category == BuildingSystemPiece || category == Ammo || category == Weapon;
}

// The wildcard works on the wanted side alone: a delivered NoMatter does not meet a concrete wish.
template <typename Enum>
bool Matches(Enum wanted, Enum delivered) {
    return wanted == Enum::NoMatter || wanted == delivered;
}

bool MatchesObject(EGameObjectCategory wanted, EGameObjectCategory delivered) {
    // Relies on the numbering of the enum: a head with the value 200 would take in 200 to 298.
    // Renumbering a category can move it out of its group.
    const int placeInGroup = static_cast<int>(delivered) - static_cast<int>(wanted);
    return Matches(wanted, delivered) || (HeadsGroup(wanted) && placeInGroup >= 0 && placeInGroup < k_groupSize - 1);
}

// One fitting entry is enough.
bool MatchesWeapon(const std::vector<EWeaponCategory>& wanted, EWeaponCategory delivered) {
    return wanted.empty() ||
           std::ranges::any_of(wanted, [delivered](EWeaponCategory category) { return Matches(category, delivered); });
}

} // namespace

bool GameActionUniversalDataConfig::IsEqualUniversalActionData(const GameActionData& delivered) const {
    return actionCategory == delivered.actionCategory && action == delivered.action &&
           Matches(gameModeModificator, delivered.gameModeModificator) &&
           MatchesObject(objectCategory, delivered.objectCategory) && Matches(massiveness, delivered.massiveness) &&
           MatchesWeapon(usedWeaponCategories, delivered.usedWeaponCategory);
}

void GameActionUniversalDataConfig::Describe(Fields& fields) {
    int actionsNamed = 0;
    // The last parameter only lets the compiler deduce the enum type; its value is not used.
    const auto describeAction = [&]<typename Action>(std::string_view name, EGameActionCategory category, Action) {
        // The callback captures locals by reference, so it must not be kept beyond this call.
        fields.Shorthand<Action>(name, [&](Action named) {
            actionCategory = category;
            action = static_cast<uint8_t>(named);
            ++actionsNamed;
        });
    };
    using Category = EGameActionCategory;
    describeAction("UI", Category::UI, EGameActionUI{});
    describeAction("Kill", Category::Kill, EGameActionKill{});
    describeAction("Weapon", Category::Weapon, EGameActionWeapon{});
    describeAction("GameResult", Category::GameResult, EGameActionGameResult{});
    describeAction("BlueArea", Category::BlueArea, EGameActionBlueArea{});
    describeAction("GameObject", Category::GameObject, EGameActionGameObject{});
    describeAction("DamageDealt", Category::DamageDealt, EGameActionDamageDealt{});
    describeAction("CharacterStats", Category::CharacterStats, EGameActionCharacterStats{});
    describeAction("CharacterMovement", Category::CharacterMovement, EGameActionCharacterMovement{});
    describeAction("CharacterInteraction", Category::CharacterInteraction, EGameActionCharacterInteraction{});
    // Naming no category, or two of them, fails here; with two, the later one would have
    // overwritten the earlier.
    fields.Check(actionsNamed == 1, "expected one action under its category, such as \"Kill: HeadshotKill\"");

    fields.Optional("gameModeModificator", gameModeModificator);
    fields.Optional("objectCategory", objectCategory);
    fields.Optional("massiveness", massiveness);
    fields.Optional("usedWeaponCategories", usedWeaponCategories);
}

} // namespace game
