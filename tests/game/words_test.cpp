// The words of the game in every shipped language: which language a locale
// picks, the order of the choices, the catalogues the build made from po/,
// counted texts in each language's plural rule, and the gate's words.
#include <gmock/gmock.h>

#include <optional>
#include <set>
#include <tuple>

#include "gate/GateQuestion.h"
#include "words/Catalogue.h"
#include "words/Catalogues.h"
#include "words/LanguageChoice.h"
#include "words/Words.h"

using ::testing::HasSubstr;

namespace {

// Each test starts and ends in English, as every other test expects.
class WordsTest : public ::testing::Test {
protected:
    // The language in use is shared by the whole process, so a test that calls setLanguage belongs
    // on this fixture. The plain tests here pass their locale, pattern or bytes as arguments and
    // leave that state alone.
    void SetUp() override { words::setLanguage("en"); }
    void TearDown() override { words::setLanguage("en"); }
};

TEST(LanguageOfLocale, NamesTheShippedLanguageNearestToEachLocale) {
    // An encoding after the dot and a modifier after the @ do not count, letter case is ignored,
    // and a hyphen serves as an underscore. A country without a catalogue falls back to its
    // language, so de_AT gives de, and pt_PT gives pt_BR, the one Portuguese shipped. What matches
    // no shipped language gives nullopt and not "en", which lets a caller tell it from en_GB and
    // go on to its next preference. "deutsch" must not match by its first two letters.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"de_DE.UTF-8", "de"},
        {"de_AT.UTF-8", "de"},
        {"de_CH", "de"},
        {"fr_CA.UTF-8", "fr"},
        {"es_MX", "es"},
        {"it_IT@euro", "it"},
        {"pt_BR.UTF-8", "pt_BR"},
        {"pt_PT", "pt_BR"},
        {"pt", "pt_BR"},
        {"pt-BR", "pt_BR"},
        {"nl_BE.UTF-8", "nl"},
        {"pl_PL.ISO-8859-2", "pl"},
        {"tr_TR.UTF-8", "tr"},
        {"ru_RU.KOI8-R", "ru"},
        {"ru", "ru"},
        {"en_GB.UTF-8", "en"},
        {"de-DE", "de"},
        {"DE_de", "de"},
        {"xx_XX.UTF-8", std::nullopt},
        {"sv_SE.UTF-8", std::nullopt},
        {"C", std::nullopt},
        {"POSIX", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"", std::nullopt},
        {"d", std::nullopt},
        {"deutsch", std::nullopt},
        {"../de", std::nullopt},
        {"_DE", std::nullopt},
        {"1234", std::nullopt},
        {"de DE", std::nullopt},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(words::languageOfLocale(locale), language) << locale;
}

TEST(LanguageChoice, TheDesktopsVariablesAreReadAsGettextReadsThem) {
    struct Case {
        // The cases fill this by position: LANGUAGE, LC_ALL, LC_MESSAGES, LANG. All four hold
        // text, so a changed member order would still compile and quietly shift every row.
        words::LocaleVariables variables;
        const char* language;
    };
    // The first non-empty value of LC_ALL, LC_MESSAGES and LANG is the locale, and it decides
    // whether LANGUAGE counts at all. In the row with "de", "C" and "fr_FR.UTF-8", LC_ALL is set,
    // so LANG's French is not reached, and as it is C the "de" is ignored too. Empty entries in
    // LANGUAGE's list are skipped, as "::nl::" shows.
    const Case cases[] = {
        {{"", "", "", "de_DE.UTF-8"}, "de"},
        {{"", "", "", "xx_XX.UTF-8"}, "en"},
        {{"", "", "", ""}, "en"},
        {{"", "fr_FR.UTF-8", "es_ES", "de_DE"}, "fr"},  // LC_ALL before LC_MESSAGES before LANG
        {{"", "", "es_ES", "de_DE"}, "es"},
        {{"ru:de", "", "", "de_DE.UTF-8"}, "ru"},        // LANGUAGE's list first
        {{"sv:xx:pl:de", "", "", "de_DE.UTF-8"}, "pl"},  // its first shipped language
        {{"sv", "", "", "it_IT.UTF-8"}, "it"},           // none shipped: the locale
        {{"::nl::", "", "", "de_DE.UTF-8"}, "nl"},
        {{"de", "C", "", "fr_FR.UTF-8"}, "en"},  // a C locale ignores LANGUAGE
        {{"de", "", "", "POSIX"}, "en"},
        {{"de", "", "", "C.UTF-8"}, "en"},
        {{"de", "", "", ""}, "en"},  // no locale at all is C
        {{"tr", "", "", "en_US.UTF-8"}, "tr"},
    };
    for (const Case& c : cases) {
        const words::LocaleVariables& v = c.variables;
        // The empty run's choice and kAutomatic leave the decision to the desktop's list alone.
        EXPECT_EQ(words::chosenLanguage("", words::kAutomatic, words::desktopPreferences(v)), c.language)
            << "LANGUAGE=" << v.language << " LC_ALL=" << v.lcAll << " LC_MESSAGES=" << v.lcMessages
            << " LANG=" << v.lang;
    }
}

TEST(LanguageChoice, TheRunsChoiceThenTheCornersThenTheDesktopsThenEnglish) {
    // The arguments go from the strongest to the weakest. One that names no shipped language is
    // passed over and is no error, so "xx" and "klingon" both end at the German locale.
    const std::vector<std::string> german = {"de_DE.UTF-8"};
    EXPECT_EQ(words::chosenLanguage("fr", "ru", german), "fr");
    EXPECT_EQ(words::chosenLanguage("", "ru", german), "ru");
    EXPECT_EQ(words::chosenLanguage("", words::kAutomatic, german), "de");
    EXPECT_EQ(words::chosenLanguage("", "", german), "de");
    EXPECT_EQ(words::chosenLanguage("", "klingon", german), "de");  // a setting no language has
    EXPECT_EQ(words::chosenLanguage("xx", words::kAutomatic, german), "de");
    EXPECT_EQ(words::chosenLanguage("", words::kAutomatic, {"de-AT", "en"}), "de");  // a browser's list
    EXPECT_EQ(words::chosenLanguage("", words::kAutomatic, {}), "en");
    // English is a choice like the others here, not a sign that nothing was chosen, so it beats
    // the German behind it.
    EXPECT_EQ(words::chosenLanguage("en", "de", german), "en");
}

TEST_F(WordsTest, EveryShippedLanguageHasACatalogueOfItsOwnWords) {
    // The count includes English, so the loop below reads nine catalogues. Shipping another
    // language changes this number.
    ASSERT_EQ(words::languages().size(), 10u);
    EXPECT_EQ(words::languages().front().code, "en");
    EXPECT_EQ(words::embeddedCatalogue("en"), nullptr);  // English is the code's own words
    for (const words::Language& language : words::languages()) {
        if (language.code == "en") continue;
        const words::EmbeddedCatalogue* bytes = words::embeddedCatalogue(language.code);
        // This has to be an ASSERT, because the next statement dereferences the pointer.
        ASSERT_NE(bytes, nullptr) << language.code;
        std::optional<words::Catalogue> catalogue = words::Catalogue::read(bytes->data, bytes->size);
        ASSERT_TRUE(catalogue) << language.code;
        // "Play" is shown in every language; the gate's question is a grown-up's sentence of its own.
        ASSERT_NE(catalogue->find("Tap the numbers: %s"), nullptr) << language.code;
        // The translation must differ from the English and still hold its %s, or the numbers to
        // tap would have no place in the sentence.
        EXPECT_NE(*catalogue->find("Tap the numbers: %s"), "Tap the numbers: %s") << language.code;
        EXPECT_THAT(*catalogue->find("Tap the numbers: %s"), HasSubstr("%s")) << language.code;
    }
}

TEST_F(WordsTest, TheGateAsksItsNumberWordsInTheLanguageInUse) {
    // One question object serves all languages, because words() looks up the language at each
    // call. The five digits differ, so a swapped word or a wrong order shows.
    GateQuestion question;
    question.digits = {7, 2, 5, 1, 9};
    const std::pair<const char*, const char*> cases[] = {
        {"en", "seven, two, five, one, nine"},   {"de", "sieben, zwei, fünf, eins, neun"},
        {"fr", "sept, deux, cinq, un, neuf"},    {"es", "siete, dos, cinco, uno, nueve"},
        {"it", "sette, due, cinque, uno, nove"}, {"pt_BR", "sete, dois, cinco, um, nove"},
        {"nl", "zeven, twee, vijf, een, negen"}, {"pl", "siedem, dwa, pięć, jeden, dziewięć"},
        {"tr", "yedi, iki, beş, bir, dokuz"},    {"ru", "семь, два, пять, один, девять"},
    };
    for (const auto& [code, asked] : cases) {
        words::setLanguage(code);
        EXPECT_EQ(question.words(), asked) << code;
    }
    // Each language's ten words differ, so that the words alone tell the digits.
    for (const words::Language& language : words::languages()) {
        words::setLanguage(language.code);
        std::set<std::string> seen;
        for (int digit = 0; digit < 10; ++digit) {
            GateQuestion one;
            // With five equal digits the text depends on a single word. Two digits that shared a
            // word would give the same text, and the set would end with fewer than ten entries.
            one.digits = {digit, digit, digit, digit, digit};
            seen.insert(one.words());
        }
        EXPECT_EQ(seen.size(), 10u) << language.code;
    }
}

TEST_F(WordsTest, CountedTextsTakeEachLanguagesPluralForm) {
    // The English pair is also the key into the catalogues, so it must match their entry to the
    // letter. Otherwise trCount falls back to English, as the apples below do.
    const char* singular = "Not right. Try again in %d second.";
    const char* plural = "Not right. Try again in %d seconds.";
    // German has its singular for 1 only, French for 0 as well. Russian goes by the last digits:
    // 21 takes the form of 1 and 22 that of 3, but 11 takes that of 5. Polish keeps the singular
    // for 1 alone, so 21 goes with 10, while 24 goes with 4 and 12 does not.
    const std::tuple<const char*, long, const char*> cases[] = {
        {"en", 1, "Not right. Try again in 1 second."},
        {"en", 0, "Not right. Try again in 0 seconds."},
        {"en", 10, "Not right. Try again in 10 seconds."},
        {"de", 1, "Nicht richtig. Noch mal in 1 Sekunde."},
        {"de", 2, "Nicht richtig. Noch mal in 2 Sekunden."},
        {"fr", 0, "Pas correct. Réessayez dans 0 seconde."},
        {"fr", 2, "Pas correct. Réessayez dans 2 secondes."},
        {"ru", 1, "Неверно. Попробуйте снова через 1 секунду."},
        {"ru", 3, "Неверно. Попробуйте снова через 3 секунды."},
        {"ru", 5, "Неверно. Попробуйте снова через 5 секунд."},
        {"ru", 11, "Неверно. Попробуйте снова через 11 секунд."},
        {"ru", 21, "Неверно. Попробуйте снова через 21 секунду."},
        {"ru", 22, "Неверно. Попробуйте снова через 22 секунды."},
        {"pl", 1, "Źle. Spróbuj ponownie za 1 sekundę."},
        {"pl", 4, "Źle. Spróbuj ponownie za 4 sekundy."},
        {"pl", 10, "Źle. Spróbuj ponownie za 10 sekund."},
        {"pl", 12, "Źle. Spróbuj ponownie za 12 sekund."},
        {"pl", 21, "Źle. Spróbuj ponownie za 21 sekund."},
        {"pl", 24, "Źle. Spróbuj ponownie za 24 sekundy."},
    };
    for (const auto& [code, n, expected] : cases) {
        words::setLanguage(code);
        // trCount only picks the form and leaves %d in it, and filledIn then puts the number
        // there. So n is passed twice, once as a count and once as text.
        EXPECT_EQ(words::filledIn(words::trCount(singular, plural, n), {std::to_string(n)}), expected)
            << code << " " << n;
    }
}

TEST_F(WordsTest, AWordNoCatalogueHasIsShownInEnglish) {
    words::setLanguage("de");
    EXPECT_STREQ(words::tr("Play"), "Spielen");
    EXPECT_STREQ(words::tr("A word nobody translated"), "A word nobody translated");
    // Without a catalogue entry the English rule picks the form, even while German is in use: 3
    // gives the plural.
    EXPECT_STREQ(words::trCount("%d apple", "%d apples", 3), "%d apples");
    // German is still in use at this point, so the unknown code must replace it and not merely be
    // ignored.
    words::setLanguage("xx");  // not shipped: English
    EXPECT_EQ(words::currentLanguage(), "en");
    EXPECT_STREQ(words::tr("Play"), "Play");
}

TEST(FilledIn, PutsEachValueInItsPlace) {
    // A plain %s or %d takes the next value in turn, and %2$s takes a value by its number, counted
    // from 1, which lets a translation change the word order. A numbered place does not move the
    // turn on: in the last row %1$s gives "a" and the %s after it gives "a" again. A number beyond
    // the values gives nothing, while an unknown or unfinished place stays as written.
    const std::tuple<const char*, std::vector<std::string>, const char*> cases[] = {
        {"Tap the numbers: %s", {"one, two"}, "Tap the numbers: one, two"},
        {"in %d seconds", {"7"}, "in 7 seconds"},
        {"%s and %s", {"a", "b"}, "a and b"},
        {"%2$s before %1$s", {"a", "b"}, "b before a"},
        {"100%% sure, %s", {"yes"}, "100% sure, yes"},
        {"%s and %s", {"a"}, "a and "},  // a missing value leaves its place empty
        {"%x stays, and so does the last %", {}, "%x stays, and so does the last %"},
        {"%9$s", {"a"}, ""},
        {"cut short: %1$", {"a"}, "cut short: %1$"},
        {"%1$s, %s and %2$d", {"a", "b"}, "a, a and b"},
    };
    for (const auto& [pattern, values, expected] : cases) EXPECT_EQ(words::filledIn(pattern, values), expected);
}

TEST(Catalogue, ADamagedCatalogueIsRefusedNotReadPastItsEnd) {
    // The whole catalogue must be accepted first, or the refusals below would prove nothing.
    const words::EmbeddedCatalogue* bytes = words::embeddedCatalogue("de");
    ASSERT_NE(bytes, nullptr);
    ASSERT_TRUE(words::Catalogue::read(bytes->data, bytes->size));
    // Cut anywhere, even by its last NUL, the catalogue is refused (the
    // sanitizer build would stop on any read past the copy's end).
    for (std::size_t size = 0; size < bytes->size; ++size) {
        // The copy is exactly as long as the cut. Passing the original bytes with a smaller size
        // would leave valid memory behind the end, and a read too far would go unnoticed. The
        // first round passes a size of 0, for which data() may be null.
        std::vector<unsigned char> cut(bytes->data, bytes->data + size);
        EXPECT_FALSE(words::Catalogue::read(cut.data(), cut.size())) << "cut at " << size;
    }
    std::vector<unsigned char> wrongMagic(bytes->data, bytes->data + bytes->size);
    // Flipping all eight bits changes the byte whatever it was. The length and the rest stay as
    // they were, so the refusal comes from this byte alone.
    wrongMagic[0] ^= 0xff;
    EXPECT_FALSE(words::Catalogue::read(wrongMagic.data(), wrongMagic.size()));
}

}  // namespace
