// Dialogue files and dialogue boxes: the readers on good and broken files, loading onto the
// menus, and playing pages by event.
#include <filesystem>
#include <ostream>
#include <sstream>

#include "platform/ContentLimits.h"
#include "tests/app/HostileFiles.h"
#include "tests/app/TempDir.h"
#include "tests/ui/MenuFixture.h"
#include "ui/DialogueBoxWidget.h"
#include "ui/DialogueReader.h"

namespace uitest {
namespace {

using Kind = RecordingCanvas::Kind;

std::string Config(const std::string& name, const std::string& textPath,
                   const std::string& extra = "") {
    // The lines are joined with "\n", and the tests below edit this text by finding exact
    // substrings such as "font index = 1" or "chars per line = 30". Changing a value here makes
    // find return npos, and replace at npos throws std::out_of_range. Position 256,120, size
    // 500,150, 30 characters a line and 1.0 s a page are the numbers the menu tests derive their
    // expectations from.
    return "name = " + name + "\n" + "dialogue text = \"" + textPath + "\"\n" +
           "menu location = \"LEVEL_SCREEN\"\n" + "background image = \"panel.jpg\"\n" +
           "position = 256, 120\n" + "size = 500, 150\n" + "window color = 0.1, 0.1, 0.2, 0.8\n" +
           "text color = 1.0, 0.9, 0.5, 1.0\n" + "self transition = false\n" +
           "use color key = TRUE\n" + "chars per line = 30\n" + "transition time = 1.0\n" +
           "font index = 1\n" + extra;
}

// Two portraits, textbox 0 with two pages and textbox 1 with one.
const char* const kTwoSpeakers =
    "number of textboxes = 2\n"
    "number of portraits = 2\n"
    "portrait size = 128, 128\n"
    "portrait[0]\n{\n\"terran.jpg\"\n}\n"
    "portrait[1]\n{\n\"diveroruz.jpg\"\n}\n"
    "textbox[0]\n{\n\"First page.\"\n\"Second page.\"\n}\n"
    "textbox[1]\n{\n\"Third page, 100% sure.\"\n}\n";

// One row for ReadDialogueText: the input text, how many portraits it should yield, and the pages
// it should yield in reading order.
struct TextCase {
    const char* name;
    std::string text;
    std::size_t portraits;
    // Each pair's int is the index written in the textbox[...] header, not a running position. For
    // example, "no_portraits" expects {3, "Alone."} from textbox[3].
    std::vector<std::pair<int, std::string>> pages;
    // Compared with problems.empty(), so a row only says whether any problem was reported; the
    // number of problems is not checked.
    bool clean;  // read without a problem
};

class DialogueTextTest : public ::testing::TestWithParam<TextCase> {};

// Only three things are compared: the portrait count, the exact page list, and whether problems
// stayed empty. On a mismatch the first problem is streamed out to show why.
TEST_P(DialogueTextTest, ReadsWhatItCan) {
    const TextCase& c = GetParam();
    // The reader takes a stream, so a string stream stands in for a file with the same text.
    std::istringstream in(c.text);
    DialogueProblems problems;
    const DialogueText text = ReadDialogueText(in, problems);
    EXPECT_EQ(text.portraits.size(), c.portraits);
    EXPECT_EQ(text.pages, c.pages);
    EXPECT_EQ(problems.empty(), c.clean) << (problems.empty() ? "" : problems.front());
}

// Turns every "\n" into "\r\n", so "a\nb" becomes "a\r\nb". The "crlf" row uses it to expect the
// same pages, with no problem, from Windows line ends.
std::string Crlf(std::string text) {
    std::string out;
    for (char ch : text) {
        // The '\r' is appended before the '\n' itself, giving "\r\n" and not "\n\r".
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}

// The pages kTwoSpeakers should give: textbox 0's two pages, then textbox 1's one, in file order.
const std::vector<std::pair<int, std::string>> kAllPages = {
    {0, "First page."}, {0, "Second page."}, {1, "Third page, 100% sure."}};

// Every row from "blank_line" on expects a problem, yet most still list the pages that survive.
// For example, "missing_closing_brace" keeps both "a" and "b", and "truncated_after_a_page" keeps
// "kept" though five textboxes were announced. So the reader is expected to report and go on, not
// stop at the first fault.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogueTextTest,
    ::testing::Values(
        TextCase{"valid", kTwoSpeakers, 2, kAllPages, true},
        TextCase{"crlf", Crlf(kTwoSpeakers), 2, kAllPages, true},
        TextCase{"no_portraits",
                 "number of textboxes = 1\nnumber of portraits = 0\ntextbox[3]\n{\n\"Alone.\"\n}\n",
                 0,
                 {{3, "Alone."}},
                 true},
        TextCase{"portrait_for_every_page",
                 "number of textboxes = 1\nnumber of portraits = 1\nportrait size = 64, 64\n"
                 "portrait[-1]\n{\n\"a.jpg\"\n}\ntextbox[0]\n{\n\"One.\"\n}\n",
                 1,
                 {{0, "One."}},
                 true},
        // A blank line where a block should start is reported and skipped over.
        TextCase{"blank_line",
                 "number of textboxes = 1\nnumber of portraits = 0\n\ntextbox[0]\n{\n\"x\"\n}\n",
                 0,
                 {},
                 false},
        // The next block starts where the closing brace should be.
        TextCase{"missing_closing_brace",
                 "number of textboxes = 2\nnumber of portraits = 0\ntextbox[0]\n{\n\"a\"\n"
                 "textbox[1]\n{\n\"b\"\n}\n",
                 0,
                 {{0, "a"}, {1, "b"}},
                 false},
        // Only a line of the brace alone is a brace line.
        TextCase{"text_after_a_brace",
                 "number of textboxes = 1\nnumber of portraits = 0\ntextbox[0]\n{ x\n\"a\"\n}\n",
                 0,
                 {{0, "a"}},
                 false},
        // The page stands where the opening brace should be, and is still read.
        TextCase{"missing_opening_brace",
                 "number of textboxes = 1\nnumber of portraits = 0\ntextbox[0]\n\"a\"\n}\n",
                 0,
                 {{0, "a"}},
                 false},
        TextCase{
            "page_over_two_lines",
            "number of textboxes = 1\nnumber of portraits = 0\ntextbox[0]\n{\n\"one\ntwo\"\n}\n",
            0,
            {{0, "one\ntwo"}},
            false},
        TextCase{"text_after_a_closing_quote",
                 "number of textboxes = 1\nnumber of portraits = 0\ntextbox[0]\n{\n\"a\" b\n}\n",
                 0,
                 {{0, "a"}},
                 false},
        TextCase{"textbox_without_pages",
                 "number of textboxes = 1\nnumber of portraits = 0\ntextbox[0]\n{\n}\n",
                 0,
                 {},
                 false},
        TextCase{"truncated_in_a_page",
                 "number of textboxes = 1\nnumber of portraits = 0\ntextbox[0]\n{\n\"cut sh",
                 0,
                 {},
                 false},
        TextCase{"truncated_after_a_page",
                 "number of textboxes = 5\nnumber of portraits = 0\ntextbox[0]\n{\n\"kept\"\n",
                 0,
                 {{0, "kept"}},
                 false},
        TextCase{"more_blocks_announced_than_written",
                 "number of textboxes = 1000\nnumber of portraits = 0\n",
                 0,
                 {},
                 false},
        TextCase{"absurd_count",
                 "number of textboxes = 99999999\nnumber of portraits = -3\n",
                 0,
                 {},
                 false},
        TextCase{"empty", "", 0, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The counts a dialogue text may announce and the font indices a config may name stop at
// their limits: the limit itself is the first value refused for the fonts, the first one past
// it for the counts.
TEST(DialogueLimitsTest, CountsAndFontIndicesStopAtTheirLimits) {
    // Announced textbox counts: 1000 is kept, while 1001 and -1 both read as 0, so 1000 itself is
    // still allowed. The first pair fixes the element type as std::pair<int, int> for the braced
    // ones after it.
    for (const auto& [count, kept] : {std::pair{1000, 1000}, {1001, 0}, {-1, 0}}) {
        std::istringstream in("number of textboxes = " + std::to_string(count) +
                              "\nnumber of portraits = 0\n");
        DialogueProblems problems;
        EXPECT_EQ(ReadDialogueText(in, problems).textboxCount, kept) << count;
    }
    // Font indices: 9 is kept, while 10 and -1 fall back to 0. problems.empty() == (index == font)
    // therefore expects a problem exactly for the two refused values, including -1, where index
    // and font differ.
    for (const auto& [index, font] : {std::pair{9, 9}, {10, 0}, {-1, 0}}) {
        std::string text = Config("objectives", "t.txt");
        // 14 is the length of "font index = 1", so only that line's value is swapped.
        text.replace(text.find("font index = 1"), 14, "font index = " + std::to_string(index));
        std::istringstream in(text);
        DialogueProblems problems;
        EXPECT_EQ(ReadDialogueConfig(in, problems).font, font) << index;
        EXPECT_EQ(problems.empty(), index == font) << index;
    }
}

// The config with `from` replaced by `to`.
DialogueConfig ConfigWith(const std::string& from, const std::string& to,
                          DialogueProblems& problems) {
    // Every other line of the config stays valid, so any problem counted by a caller comes from
    // the one edit.
    std::string text = Config("objectives", "t.txt");
    // Only the first occurrence of `from` is replaced; a `from` absent from the text makes replace
    // throw.
    text.replace(text.find(from), from.size(), to);
    std::istringstream in(text);
    return ReadDialogueConfig(in, problems);
}

// Each text is kept whole up to its length; one character more is cut to it and reported.
TEST(DialogueLengthTest, TextsAtTheirLengthAreCleanAndOneMoreIsCut) {
    // extra 0 expects a text exactly at its maximum to be kept whole and clean. extra 1 expects
    // one character more to be cut back to the maximum and reported once, which is why `reported`
    // equals `extra`.
    for (const std::size_t extra : {0, 1}) {
        // Labels any failure in the loop with the current extra, so the 0 and 1 runs can be told
        // apart.
        SCOPED_TRACE(extra);
        const std::size_t reported = extra;
        {
            DialogueProblems problems;
            // Lower-case 'n' keeps the expectation free of case folding, since names are expected
            // lower-cased (see the defaults test below).
            const std::string name(kDialogueNameMax + extra, 'n');
            EXPECT_EQ(ConfigWith("objectives", name, problems).name,
                      std::string(kDialogueNameMax, 'n'));
            EXPECT_EQ(problems.size(), reported);
        }
        {
            DialogueProblems problems;
            // Upper-case 'M' is expected back unchanged, so the menu location, unlike the name, is
            // not lower-cased.
            const std::string location(kMenuLocationMax + extra, 'M');
            EXPECT_EQ(ConfigWith("LEVEL_SCREEN", location, problems).menuLocation,
                      std::string(kMenuLocationMax, 'M'));
            EXPECT_EQ(problems.size(), reported);
        }
        {
            DialogueProblems problems;
            // The self-transition flag is kept as text, not as a bool, so it is cut at
            // kDialogueFlagMax like any other string.
            const std::string flag(kDialogueFlagMax + extra, 'f');
            EXPECT_EQ(ConfigWith("self transition = false", "self transition = " + flag, problems)
                          .selfTransition,
                      std::string(kDialogueFlagMax, 'f'));
            EXPECT_EQ(problems.size(), reported);
        }
        {
            // A single page of kDialoguePageMax + extra 'p' characters between quotes, inside a
            // well-formed textbox block.
            std::istringstream in(
                "number of textboxes = 1\nnumber of portraits = 0\ntextbox[0]\n{\n\"" +
                std::string(kDialoguePageMax + extra, 'p') + "\"\n}\n");
            DialogueProblems problems;
            const DialogueText text = ReadDialogueText(in, problems);
            // ASSERT rather than EXPECT, so pages[0] is never read from an empty vector.
            ASSERT_EQ(text.pages.size(), 1u);
            EXPECT_EQ(text.pages[0].second, std::string(kDialoguePageMax, 'p'));
            EXPECT_EQ(problems.size(), reported);
        }
    }
}

// A quoted value is taken only under its own label, and a config without a name is reported.
TEST(DialogueConfigTest, AValueUnderAnotherLabelIsNotTakenAndAMissingNameIsReported) {
    DialogueProblems problems;
    // "dialog text" is not the label the reader takes, so the quoted path under it is expected to
    // be ignored.
    const DialogueConfig config =
        ConfigWith("dialogue text = \"t.txt\"", "dialog text = \"t.txt\"", problems);
    EXPECT_EQ(config.dialogueText, "");
    EXPECT_EQ(problems.size(), 1u);

    DialogueProblems nameless;
    // "name =" with nothing after it leaves the name empty. Two problems are expected, and the
    // second is the missing-name message.
    EXPECT_EQ(ConfigWith("name = objectives", "name =", nameless).name, "");
    ASSERT_EQ(nameless.size(), 2u);
    EXPECT_EQ(nameless[1], "the dialogue has no name");
}

TEST(DialogueLengthTest, TheColourKeyFlagIgnoresCase) {
    // Only case variants of "true" give a keyed colour. "yes" is expected to be false; the number
    // of problems is not checked here.
    for (const auto& [word, keyed] : {std::pair{"TRUE", true},
                                      {"True", true},
                                      {"true", true},
                                      {"false", false},
                                      {"yes", false}}) {
        DialogueProblems problems;
        EXPECT_EQ(
            ConfigWith("use color key = TRUE", std::string("use color key = ") + word, problems)
                .colourKey,
            keyed)
            << word;
    }
}

// Unlike TextCase, `problems` is an exact count, so a row also fails when a reader reports a fault
// twice.
struct ListCase {
    const char* name;
    std::string text;
    std::vector<std::string> paths;
    std::size_t problems;
};

// Lets googletest print a parameter by its name instead of as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogueListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(DialogueListTest, ReadsTheEntriesAndReportsTheRest) {
    const ListCase& c = GetParam();
    std::istringstream in(c.text);
    DialogueProblems problems;
    // The whole path list is compared, order included.
    EXPECT_EQ(ReadDialogueList(in, problems), c.paths);
    EXPECT_EQ(problems.size(), c.problems) << (problems.empty() ? "" : problems.front());
}

const std::string kTwoEntries =
    "number of dialogues = 2\nfilename = \"a.txt\"\nfilename = \"b.txt\"\n";

// A trailing blank line is expected to be clean. An entry past the announced count is dropped with
// one problem. An unreadable entry is skipped while the next one is still read. Fewer entries than
// announced keeps those present and reports once.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogueListTest,
    ::testing::Values(
        ListCase{"clean", kTwoEntries, {"a.txt", "b.txt"}, 0},
        ListCase{"blank_line_after_the_entries", kTwoEntries + "\n", {"a.txt", "b.txt"}, 0},
        ListCase{"more_entries_than_announced",
                 kTwoEntries + "filename = \"c.txt\"\n",
                 {"a.txt", "b.txt"},
                 1},
        ListCase{"unreadable_entry_is_skipped",
                 "number of dialogues = 2\nfilename a.txt\nfilename = \"b.txt\"\n",
                 {"b.txt"},
                 1},
        ListCase{"fewer_entries_than_announced",
                 "number of dialogues = 3\nfilename = \"a.txt\"\n",
                 {"a.txt"},
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialogueConfigTest, UnmatchedLinesKeepSafeDefaults) {
    // Almost every line here is malformed or out of range, so the checks below see the fallbacks.
    // The 46-character name is expected lower-cased and cut to its first 31 characters.
    std::istringstream in(
        "name = ThisNameIsFarLongerThanThirtyOneCharactersForSure\n"
        "dialogue text = \"t.txt\"\nmenu location = \"LEVEL_SCREEN\"\n"
        "background image = \"\"\nposition = here\nsize = 10, 20\n"
        "window color = 1, 1\ntext color = 1.0, 1.0, 1.0, 1.0\nself transition = no\n"
        "use color key = nope\nchars per line = 0\ntransition time = 0\nfont index = 11\n");
    DialogueProblems problems;
    const DialogueConfig config = ReadDialogueConfig(in, problems);
    EXPECT_EQ(config.name, "thisnameisfarlongerthanthirtyon");
    // "position = here" is unreadable, so x keeps 512 (the geometry test shows y's default as
    // 384).
    EXPECT_EQ(config.x, 512);  // the default, not garbage
    // The size line is read even though the position line failed, so each pair is judged on its
    // own.
    EXPECT_EQ(config.w, 10);
    // "1, 1" gives only two components, so the window colour keeps its default alpha of 0.6.
    EXPECT_FLOAT_EQ(config.windowColour[3], 0.6f);
    EXPECT_FALSE(config.colourKey);
    // A stored value of 40 shows "chars per line = 0" was refused in favour of a fallback, not
    // stored.
    EXPECT_EQ(config.charsPerLine, 40);            // 0 would divide by zero
    EXPECT_FLOAT_EQ(config.transitionTime, 3.0f);  // 0 would flip a page every frame
    EXPECT_EQ(config.font, 0);                     // beyond the font table
    EXPECT_EQ(problems.size(), 6u);
}

// Places and sizes are taken up to the bound the menus compute with safely, and a pair with
// any value beyond it keeps its defaults, with a problem.
struct GeometryCase {
    const char* name;
    const char* position;
    const char* size;
    int x, y, w, h;
    // An exact count, compared with the problems from an otherwise valid config.
    std::size_t problems;
};

void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogueGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(DialogueGeometryTest, IsTakenOnlyWithinTheBound) {
    const GeometryCase& c = GetParam();
    // Every line besides position and size is valid, so the problem count measures the geometry
    // alone.
    std::istringstream in(
        "name = a\ndialogue text = \"t.txt\"\nmenu location = \"M\"\n"
        "background image = \"\"\nposition = " +
        std::string(c.position) + "\nsize = " + c.size +
        "\nwindow color = 1, 1, 1, 1\ntext color = 1, 1, 1, 1\n"
        "self transition = false\nuse color key = false\nchars per line = 9\n"
        "transition time = 1\nfont index = 0\n");
    DialogueProblems problems;
    const DialogueConfig config = ReadDialogueConfig(in, problems);
    EXPECT_EQ(config.x, c.x);
    EXPECT_EQ(config.y, c.y);
    EXPECT_EQ(config.w, c.w);
    EXPECT_EQ(config.h, c.h);
    EXPECT_EQ(problems.size(), c.problems) << (problems.empty() ? "" : problems.front());
}

// A pair is taken whole or not at all. In "one_beyond", x = 10 is fine, but y = -8193 sends x back
// to 512 as well. ±8192 is accepted, and a size of 0 passes. "negative_size" keeps position 0,0
// but drops the size pair, giving one problem.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogueGeometryTest,
    ::testing::Values(
        GeometryCase{"at_the_bound", "-8192, 8192", "8192, 0", -8192, 8192, 8192, 0, 0},
        GeometryCase{"largest_int", "2147483647, 10", "10, 2147483647", 512, 384, 512, 128, 2},
        GeometryCase{"one_beyond", "10, -8193", "8193, 10", 512, 384, 512, 128, 2},
        GeometryCase{"negative_size", "0, 0", "-1, 10", 0, 0, 512, 128, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialogueTextSizeTest, APortraitSizeBeyondTheBoundLeavesThePortraitsWithoutSize) {
    // The largest int, one past 8192, and a negative height each give a portrait size of 0×0 with
    // one "out of range" problem. The portrait file itself is still read.
    for (const char* size : {"2147483647, 2147483647", "8193, 64", "64, -1"}) {
        std::istringstream in(
            "number of textboxes = 0\nnumber of portraits = 1\n"
            "portrait size = " +
            std::string(size) + "\nportrait[0]\n{\n\"a.jpg\"\n}\n");
        DialogueProblems problems;
        const DialogueText text = ReadDialogueText(in, problems);
        EXPECT_EQ(text.portraitWidth, 0) << size;
        EXPECT_EQ(text.portraitHeight, 0) << size;
        ASSERT_EQ(problems.size(), 1u) << size;
        EXPECT_NE(problems[0].find("portrait size out of range"), std::string::npos) << size;
        EXPECT_EQ(text.portraits.size(), 1u) << size;
    }
}

// Both menus get a label so both exist. On LEVEL_SCREEN that label is widget 0, which is why
// dialogue widgets are counted from index 1 and a menu with no dialogue has one widget.
class DialogueMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Label("LEVEL_SCREEN", "", 0, 0);
        Label("MAIN_MENU", "", 0, 0);
    }
    // Writes the list to list.txt, loads it, then switches to LEVEL_SCREEN, the menu the configs
    // name, so that dialogues can start there.
    void Load(const std::string& list) {
        dir.Write("list.txt", list);
        menus.LoadDialogues((dir.path / "list.txt").c_str());
        menus.SetCurrentMenu("LEVEL_SCREEN");
    }
    // The announced count always matches the entries, and the paths are absolute inside the
    // temporary directory, so the list itself is well-formed.
    std::string ListOf(std::initializer_list<std::string> configs) {
        std::string list = "number of dialogues = " + std::to_string(configs.size()) + "\n";
        for (const std::string& config : configs)
            list += "filename = \"" + (dir.path / config).string() + "\"\n";
        return list;
    }
    // Looks for the box by its stored name on LEVEL_SCREEN, or returns nullptr. Callers ask for
    // "objectives" while the config says "Objectives", so they rely on the name being stored
    // lower-cased.
    DialogueBoxWidget* Box(const std::string& name) {
        for (const auto& node : menus.FindMenu("LEVEL_SCREEN")->widgets)
            if (node.widget->type == kDialogueBoxWidget &&
                static_cast<DialogueBoxWidget&>(*node.widget).dialogueName == name)
                return static_cast<DialogueBoxWidget*>(node.widget.get());
        return nullptr;
    }
    // The page text and portrait picture shown in each frame until the dialogue ends.
    std::vector<std::pair<std::string, unsigned>> Play(int maxFrames = 100) {
        std::vector<std::pair<std::string, unsigned>> shown;
        // maxFrames caps the loop, so a dialogue that never ends cannot hang the test.
        for (int frame = 0; frame < maxFrames && menus.IsDialogueActive(); ++frame) {
            // Clearing first means the quads inspected below are only this frame's.
            canvas.Clear();
            Frame(0.25f);
            DialogueBoxWidget* box = Box("objectives");
            // A state of 0 or more means the box is showing a page; the tests below expect -1 once
            // it has stopped.
            if (box && box->GetState() >= 0) {
                unsigned portrait = 0;
                // Keeps the last quad drawn with either portrait texture this frame, or 0 if
                // neither was drawn.
                for (const auto& call : canvas.Of(Kind::Quad))
                    if (call.quad.texture == canvas.textures["terran.jpg"] ||
                        call.quad.texture == canvas.textures["diveroruz.jpg"])
                        portrait = call.quad.texture;
                // A page is recorded once, when its text first differs from the last entry,
                // however many frames it stays.
                if (shown.empty() || shown.back().first != box->pageText)
                    shown.emplace_back(box->pageText, portrait);
            }
        }
        return shown;
    }
    // The config is named "Objectives" and points at text.txt in the same directory. The text
    // defaults to the two-speaker sample.
    void WriteObjectives(const std::string& text = kTwoSpeakers) {
        dir.Write("objectives.txt", Config("Objectives", (dir.path / "text.txt").string()));
        dir.Write("text.txt", text);
    }

    TempDir dir;
};

// Event -1 plays every textbox. Textbox 0's two pages are expected with portrait 0, and textbox
// 1's page with portrait 1.
TEST_F(DialogueMenuTest, EveryPageInOrderWithTheTextboxesPortrait) {
    WriteObjectives();
    Load(ListOf({"objectives.txt"}));
    ASSERT_NE(Box("objectives"), nullptr);
    EXPECT_TRUE(menus.HasDialogue("objectives"));
    menus.StartDialogue("objectives", -1);
    const unsigned terran = canvas.textures["terran.jpg"];
    const unsigned diveroruz = canvas.textures["diveroruz.jpg"];
    const auto shown = Play();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], std::make_pair(std::string("First page."), terran));
    EXPECT_EQ(shown[1], std::make_pair(std::string("Second page."), terran));
    EXPECT_EQ(shown[2], std::make_pair(std::string("Third page, 100% sure."), diveroruz));
    EXPECT_FALSE(menus.IsDialogueActive());
}

// Event 1 plays only textbox 1. Event 5 names no textbox, so after a single short frame the
// dialogue is expected to be over and the box back at -1.
TEST_F(DialogueMenuTest, OneEventPlaysOnlyItsTextboxAndAnEmptyOneEndsAtOnce) {
    WriteObjectives();
    Load(ListOf({"objectives.txt"}));
    menus.StartDialogue("objectives", 1);
    const auto shown = Play();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Third page, 100% sure.");
    EXPECT_EQ(shown[0].second, canvas.textures["diveroruz.jpg"]);

    menus.StartDialogue("objectives", 5);
    Frame(0.01f);
    EXPECT_FALSE(menus.IsDialogueActive());
    EXPECT_EQ(Box("objectives")->GetState(), -1);
}

// A page turns once more than its time has passed: at 1 s a page and 0.25 s a frame, the
// first page shows four frames and each later one five, counting the frame it turned in.
TEST_F(DialogueMenuTest, EachPageStaysForItsWholeTime) {
    WriteObjectives();
    Load(ListOf({"objectives.txt"}));
    menus.StartDialogue("objectives", -1);
    std::vector<std::pair<std::string, int>> frames;
    // The 40-frame cap bounds the loop; the expected total is 4 + 5 + 5 = 14 frames.
    for (int frame = 0; frame < 40 && menus.IsDialogueActive(); ++frame) {
        Frame(0.25f);
        const DialogueBoxWidget* box = Box("objectives");
        // Stops at the first frame the box has stopped, so that frame is not counted for the last
        // page.
        if (box->GetState() < 0) break;
        if (frames.empty() || frames.back().first != box->pageText)
            frames.emplace_back(box->pageText, 0);
        ++frames.back().second;
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"First page.", 4}, {"Second page.", 5}, {"Third page, 100% sure.", 5}};
    EXPECT_EQ(frames, expected);
}

TEST_F(DialogueMenuTest, AnEventWithoutATextboxEndsAtOnceEvenBeforeALaterOne) {
    // Three textboxes are announced but only 0 and 2 are written, so event 1 names none.
    WriteObjectives(
        "number of textboxes = 3\nnumber of portraits = 0\n"
        "textbox[0]\n{\n\"zero\"\n}\ntextbox[2]\n{\n\"two\"\n}\n");
    Load(ListOf({"objectives.txt"}));
    // Two entries, one for each written page: the gap at index 1 is not filled with an empty
    // textbox.
    ASSERT_EQ(menus.FindDialogue("objectives")->textboxes.size(), 2u);
    menus.StartDialogue("objectives", 1);
    Frame(0.01f);
    EXPECT_FALSE(menus.IsDialogueActive());
    EXPECT_EQ(Box("objectives")->GetState(), -1);
    EXPECT_TRUE(canvas.Texts().empty());
    // A frame longer than the page time turns the page of such a request: it stays at the end.
    menus.StartDialogue("objectives", 1);
    // 5 s is longer than the 1.0 s page time, yet no text is expected to be drawn.
    Frame(5.0f);
    EXPECT_FALSE(menus.IsDialogueActive());
    EXPECT_TRUE(canvas.Texts().empty());
}

// Nothing to show: the whole dialogue ends in its first frame, however long that frame is.
TEST_F(DialogueMenuTest, ADialogueWithoutPagesEndsAtOnce) {
    // No textboxes and no portraits: there are no pages at all.
    WriteObjectives("number of textboxes = 0\nnumber of portraits = 0\n");
    Load(ListOf({"objectives.txt"}));
    ASSERT_NE(Box("objectives"), nullptr);
    menus.StartDialogue("objectives", -1);
    Frame(5.0f);
    EXPECT_FALSE(menus.IsDialogueActive());
    EXPECT_TRUE(canvas.Texts().empty());
}

// Portrait -1 stands for every textbox, whatever other portraits follow it.
TEST_F(DialogueMenuTest, ASinglePortraitStandsForEveryTextbox) {
    // portrait[-1] comes first and is expected to cover textbox 1 too, even though portrait[1] is
    // given later.
    WriteObjectives(
        "number of textboxes = 2\nnumber of portraits = 2\nportrait size = 128, 128\n"
        "portrait[-1]\n{\n\"terran.jpg\"\n}\nportrait[1]\n{\n\"diveroruz.jpg\"\n}\n"
        "textbox[0]\n{\n\"zero\"\n}\ntextbox[1]\n{\n\"one\"\n}\n");
    Load(ListOf({"objectives.txt"}));
    menus.StartDialogue("objectives", -1);
    const unsigned terran = canvas.textures["terran.jpg"];
    const auto shown = Play();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(std::string("zero"), terran));
    EXPECT_EQ(shown[1], std::make_pair(std::string("one"), terran));
}

// A config without a name makes no dialogue and no box.
TEST_F(DialogueMenuTest, AConfigWithoutANameIsSkipped) {
    std::string config = Config("objectives", (dir.path / "text.txt").string());
    // Erases up to and including the first newline, which removes the "name = objectives" line.
    config.erase(0, config.find('\n') + 1);
    dir.Write("objectives.txt", config);
    dir.Write("text.txt", kTwoSpeakers);
    Load(ListOf({"objectives.txt"}));
    EXPECT_EQ(menus.FindDialogue(""), nullptr);
    // Only the label remains: no portraits and no box were added for the nameless config.
    EXPECT_EQ(menus.FindMenu("LEVEL_SCREEN")->widgets.size(), 1u);
}

// The box hears the mouse: a release on it makes it the last released widget.
TEST_F(DialogueMenuTest, AReleaseOnTheBoxIsHeard) {
    WriteObjectives();
    Load(ListOf({"objectives.txt"}));
    // The box is the last widget added when loading, after its portraits, so the last widget id is
    // expected to be it.
    const int box = menus.GetLastWidgetId();
    ASSERT_EQ(menus.FindWidget(box), Box("objectives"));
    // 256 + 250 and 120 - 75 come from the position 256,120 and half of the size 500,150. That
    // point is expected to count as on the box.
    Click(256 + 250, 120 - 75);
    EXPECT_TRUE(menus.IsLastReleased(box));
}

TEST_F(DialogueMenuTest, APageTimeOfZeroNeverWalksPastTheLastPage) {
    std::string config = Config("objectives", (dir.path / "text.txt").string());
    // 21 is the length of "transition time = 1.0".
    config.replace(config.find("transition time = 1.0"), 21, "transition time = 0.0");
    dir.Write("objectives.txt", config);
    dir.Write("text.txt",
              "number of textboxes = 1\nnumber of portraits = 0\ntextbox[0]\n{\n\"a\"\n}\n");
    Load(ListOf({"objectives.txt"}));
    menus.StartDialogue("objectives", -1);
    // Zero-length frames must leave page 0 showing; 5 s frames must then end the dialogue within
    // ten frames.
    for (int frame = 0; frame < 10; ++frame) Frame(0.0f);
    EXPECT_EQ(Box("objectives")->GetState(), 0);  // zero frame time: the page stays
    for (int frame = 0; frame < 10; ++frame) Frame(5.0f);
    EXPECT_FALSE(menus.IsDialogueActive());
}

TEST_F(DialogueMenuTest, ARequestThatNoBoxOfTheCurrentMenuBearsIsDropped) {
    WriteObjectives();
    Load(ListOf({"objectives.txt"}));
    // No box on LEVEL_SCREEN is named "death", so the request is expected to start nothing.
    menus.StartDialogue("death", 2);
    EXPECT_FALSE(menus.IsDialogueActive());
    menus.SetCurrentMenu("MAIN_MENU");
    // The box lives on LEVEL_SCREEN, so from MAIN_MENU neither HasDialogue nor StartDialogue is
    // expected to find it.
    EXPECT_FALSE(menus.HasDialogue("objectives"));
    menus.StartDialogue("objectives", -1);
    EXPECT_FALSE(menus.IsDialogueActive());
    // Asked on its menu, then the menu changes without a fade: dropped in the next frame.
    menus.SetCurrentMenu("LEVEL_SCREEN");
    menus.StartDialogue("objectives", -1);
    ASSERT_TRUE(menus.IsDialogueActive());
    menus.SetCurrentMenu("MAIN_MENU");
    Frame(0.01f);
    EXPECT_FALSE(menus.IsDialogueActive());
}

TEST_F(DialogueMenuTest, StoppingResetsTheBoxAndTheTypewriterRestartsOnEachPage) {
    WriteObjectives();
    Load(ListOf({"objectives.txt"}));
    menus.StartDialogue("objectives", -1);
    // At 0.25 s a frame, three frames make 0.75 s, still inside the 1.0 s page, with one character
    // typed per frame.
    for (int frame = 0; frame < 3; ++frame) Frame(0.25f);
    // Three frames of "First page.": "F", "Fi", "Fir".
    EXPECT_EQ(canvas.Texts().back(), "Fir");
    // Beside portraits the text starts at half the box's x.
    EXPECT_FLOAT_EQ(canvas.Of(Kind::Text2D).back().x, 256 / 2);
    // 0.75 + 0.5 = 1.25 s passes the 1.0 s page time, so the second page starts and typing begins
    // again from "S".
    Frame(0.5f);  // the page changes: typing starts again
    EXPECT_EQ(canvas.Texts().back(), "S");
    menus.StopDialogue();
    Frame(0.01f);
    // One frame after StopDialogue the box is expected at -1. Restarting must then type from "F"
    // again, not resume.
    EXPECT_EQ(Box("objectives")->GetState(), -1);
    menus.StartDialogue("objectives", -1);
    canvas.Clear();
    Frame(0.01f);
    EXPECT_EQ(canvas.Texts().back(), "F");
}

// The box's "chars per line" is the width at which the typed page breaks, and the block
// rises by half a line spacing per full line.
TEST_F(DialogueMenuTest, ThePageBreaksAtTheConfiguredWidth) {
    std::string config = Config("objectives", (dir.path / "text.txt").string());
    // 19 is the length of "chars per line = 30".
    config.replace(config.find("chars per line = 30"), 19, "chars per line = 10");
    dir.Write("objectives.txt", config);
    const std::string page = "abcd efghi jk lmnop qrstu";
    dir.Write("text.txt", "number of textboxes = 1\nnumber of portraits = 0\ntextbox[0]\n{\n\"" +
                              page + "\"\n}\n");
    Load(ListOf({"objectives.txt"}));
    menus.StartDialogue("objectives", -1);
    // One frame per character of the 25-character page, enough at one character a frame to type it
    // whole.
    for (std::size_t i = 0; i < page.size(); ++i) {
        canvas.Clear();
        Frame(0.01f);
    }
    const auto texts = canvas.Of(Kind::Text2D);
    ASSERT_EQ(texts.size(), 2u);
    // The first line is exactly 10 characters. The second keeps its leading space and runs 15, so
    // the split falls at the character count, not at a word.
    EXPECT_EQ(texts[0].text, "abcd efghi");
    EXPECT_EQ(texts[1].text, " jk lmnop qrstu");
    // 25 characters at 10 a line: two full lines, 10 pixels each above the box's centre.
    EXPECT_FLOAT_EQ(texts[0].y, 120 - 2 * 10);
    EXPECT_FLOAT_EQ(texts[1].y, texts[0].y + 20);
    // Without portraits it starts left of the box's x by half of 35 pixels per character of
    // the dialogue's name.
    EXPECT_FLOAT_EQ(texts[0].x, 256 - 10 * 35 / 2);
}

TEST_F(DialogueMenuTest, BrokenListsAndDuplicateNamesAreReportedAndSkipped) {
    WriteObjectives();
    // "OBJECTIVES" matches "objectives" once lower-cased, so this config is a duplicate.
    dir.Write("again.txt", Config("OBJECTIVES", (dir.path / "text.txt").string()));
    dir.Write("death.txt", Config("death", (dir.path / "missing.txt").string()));
    // A duplicate, a missing config and a config whose text file is missing each produce one
    // message box (three in all), while the first config still loads.
    Load(ListOf({"objectives.txt", "again.txt", "nothing.txt", "death.txt"}));
    // The first objectives stands alone; the missing dialog text leaves no box.
    EXPECT_EQ(menus.FindDialogue("objectives")->textboxes.size(), 3u);
    EXPECT_NE(menus.FindDialogue("death"), nullptr);
    EXPECT_EQ(Box("death"), nullptr);
    ASSERT_EQ(fake.dialogs.shown.size(), 3u);
    EXPECT_EQ(fake.dialogs.shown[1].text, "Error opening the config file!");
    EXPECT_EQ(fake.dialogs.shown[2].text, "Error opening the dialog file!");

    // A list path that does not exist gives the master-list message box.
    menus.LoadDialogues((dir.path / "no-list.txt").c_str());
    EXPECT_EQ(fake.dialogs.shown.back().text, "Error opening the master list file!");
    // An empty path is expected to add no fourth message box.
    menus.LoadDialogues("");
    EXPECT_EQ(fake.dialogs.shown.size(), 4u);
}

// The list names its files with backslashes; a box or a line on standard error names them
// as the system writes paths, with '/'.
TEST_F(DialogueMenuTest, BoxesAndProblemLinesNameFilesWithSlashes) {
    WriteObjectives();
    // One character past kDialogueNameMax, so the name gets cut and a problem line goes to
    // standard error.
    dir.Write("sub/long.txt",
              Config(std::string(kDialogueNameMax + 1, 'n'), (dir.path / "text.txt").string()));
    const std::string root = dir.path.string();
    testing::internal::CaptureStderr();
    Load("number of dialogues = 2\nfilename = \"" + root + "\\sub\\long.txt\"\nfilename = \"" +
         root + "\\sub\\missing.txt\"\n");
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, "Error opening the config file!");
    EXPECT_EQ(fake.dialogs.shown[0].caption, root + "/sub/missing.txt");
    // rfind with position 0 only matches at the start, so this checks that the captured text
    // begins with the slash-separated path and a colon.
    EXPECT_EQ(said.rfind(root + "/sub/long.txt: ", 0), 0u) << said;
    EXPECT_EQ(said.find('\\'), std::string::npos) << said;
}

TEST_F(DialogueMenuTest, WhatIsNoListOrConfigGetsTheBoxOfAMissingOne) {
    // A directory named like a text file, used as a list and later as a config.
    std::filesystem::create_directories(dir.path / "folder.txt");
    const std::string longLine = "number of dialogues = 1\nfilename = \"" +
                                 std::string(contentlimits::kMaxLineBytes, 'x') + "\"\n";
    const std::filesystem::path places[] = {
        dir.path / "folder.txt",
        hostile::MakeFifo(dir.path / "fifo.txt"),
        hostile::MakeEndless(dir.path / "endless.txt"),
        dir.Write("long.txt", longLine),
        dir.Write("huge.txt", std::string(contentlimits::kMaxDialogueFileBytes + 1, '\n')),
    };
    for (const std::filesystem::path& place : places) {
        // Cleared for each place, so exactly one message box is expected per load.
        fake.dialogs.shown.clear();
        hostile::WithinSeconds(place, [&] {
            menus.LoadDialogues(place.c_str());
            return 0;
        });
        ASSERT_EQ(fake.dialogs.shown.size(), 1u) << place;
        EXPECT_EQ(fake.dialogs.shown[0].text, "Error opening the master list file!");
    }
    fake.dialogs.shown.clear();
    // The directory, the endless file and the long-line file, used this time as configs, are each
    // expected to give the config message, one each.
    Load(ListOf({"folder.txt", "endless.txt", "long.txt"}));
    ASSERT_EQ(fake.dialogs.shown.size(), 3u);
    for (const auto& shown : fake.dialogs.shown)
        EXPECT_EQ(shown.text, "Error opening the config file!") << shown.caption;
}

// The portrait's place is computed from the box's place and the portrait's width: with the
// largest int as the width the sum overflowed.
TEST_F(DialogueMenuTest, AnAbsurdPortraitSizeGivesAPortraitWithoutSizeAtTheBox) {
    // Both portrait dimensions become the largest int.
    std::string text = kTwoSpeakers;
    text.replace(text.find("128, 128"), 8, "2147483647, 2147483647");
    WriteObjectives(text);
    Load(ListOf({"objectives.txt"}));
    const auto& widgets = menus.FindMenu("LEVEL_SCREEN")->widgets;
    ASSERT_EQ(widgets.size(), 4u);
    // Widgets 1 and 2 are the portraits. Each is expected at the box's x of 256 with a size of
    // 0×0.
    for (int portrait : {1, 2}) {
        EXPECT_EQ(widgets[portrait].widget->x, 256);
        EXPECT_EQ(widgets[portrait].widget->w, 0);
        EXPECT_EQ(widgets[portrait].widget->h, 0);
    }
}

TEST_F(DialogueMenuTest, PortraitsStandBeforeTheirBoxAndAreDrawnOnlyByIt) {
    WriteObjectives();
    Load(ListOf({"objectives.txt"}));
    const auto& widgets = menus.FindMenu("LEVEL_SCREEN")->widgets;
    // Widget order is the label, both portraits, then the box; the portraits come before their
    // box.
    ASSERT_EQ(widgets.size(), 4u);  // a label, two portraits, the box
    EXPECT_EQ(widgets[1].widget->type, kDialoguePortrait);
    // 256 - 192 = 64 for the 128×128 portraits of kTwoSpeakers.
    EXPECT_EQ(widgets[1].widget->x, 256 - 192);
    EXPECT_EQ(widgets[3].widget->type, kDialogueBoxWidget);
    // No dialogue has started, so a frame must draw no terran.jpg quad: the menu does not draw
    // portraits on its own.
    Frame(0.01f);
    for (const auto& call : canvas.Of(Kind::Quad))
        EXPECT_NE(call.quad.texture, canvas.textures["terran.jpg"]);
}

}  // namespace
}  // namespace uitest
