#pragma once

#include "game/ai/brain/ai_update.h"
#include "game/ai/brain/bot_ai.h"
#include "game/match/match_flow.h"

namespace game {

/// A duel against one bot, whose mind the test can reach.
class BotFixture : public MatchFlow {
protected:
    BotFixture() { Play("duel"); }

    static CharacterData& BotRecord() { return *Enemies()[0]; }
    static BotAI& Bot() { return *Body(BotRecord()).BotAI(); }
};

/// A fact that the test sets.
class Flag final : public IEvaluator {
public:
    explicit Flag(const bool& value) : m_value(value) {}
    void Setup(BotAI&) override {}
    bool Evaluate() const override { return m_value; }

private:
    const bool& m_value;
};

/// Keeps the warnings logged while it lives.
class WarningLog {
public:
    WarningLog()
        : m_listener([this](LogLevel level, std::string_view line) {
              if (level == LogLevel::Warning)
                  m_lines.emplace_back(line);
          }) {}

    std::vector<std::string> Take() { return std::exchange(m_lines, {}); }

private:
    std::vector<std::string> m_lines;
    LogListener m_listener;
};

} // namespace game
