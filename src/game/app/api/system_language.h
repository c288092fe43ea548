/*
 * Names the languages that the game can tell apart, as an enum with a matching list of names for
 * conversion to and from text.
 */
#pragma once

#include "platform/base/enum_names.h"

namespace game {

// clang-format off
enum class SystemLanguageEx {
    // Values follow from position: Afrikaans is 0 and English is 10. `Hindi` (43) comes after
    // `Unknown` (42), so `Unknown` is neither the last value nor a count. A new language needs an
    // entry in the name list below too.
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish,
    Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew,
    Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian,
    Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish,
    Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown, Hindi,
};
// clang-format on
ENUM_NAMES(SystemLanguageEx, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
           English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
           Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
           SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
           ChineseTraditional, Unknown, Hindi);

} // namespace game
