/*
 * Checks how dictionary text becomes a word list and a letter tree, and how the game queries both.
 * Most tests write a dictionary resource, parse it into the global dictionary, then ask through
 * CommonFunctions or look at the tree directly. Words and tree are checked separately: size()
 * counts distinct words, while NodeCount() counts distinct beginnings plus the root. Parses add to
 * what is already there, so tests that load several independent texts clear the dictionary in
 * between.
 */
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Utf8.h"
#include "words/CharGraphElement.h"
#include "words/WordsTest.h"

namespace {

// A set hides order, so tests that use this check membership alone; tests about order compare
// Globals::gDictionary.Words() itself.
std::set<std::string> Words() {
  const std::vector<std::string> words = Globals::gDictionary.Words();
  return {words.begin(), words.end()};
}

class DictionaryTest : public WordsTest {};

TEST_F(DictionaryTest, EveryCrAndLfEndsALineAndBlankLinesAreDropped) {
  // CR and LF each end a line, so "\r\n" leaves an empty line between them, which must not become
  // a word. The last line, bird, counts without a line end.
  LoadDictionary("cat\r\ndog\n\n\r\nbird");
  EXPECT_EQ(Words(), (std::set<std::string>{"cat", "dog", "bird"}));
}

TEST_F(DictionaryTest, WordsAreKeptExactlyAsWritten) {
  // Nothing is trimmed or case-folded, in the file or in the query: "cat " with its space is a
  // word, and "cat" is not.
  LoadDictionary("cat \nCat\nкот");
  struct Case {
    const char* word;
    bool isWord;
  };
  for (const Case& c : {Case{"cat ", true}, Case{"cat", false}, Case{"Cat", true}, Case{"CAT", false},
                        Case{"кот", true}, Case{"Кот", false}, Case{"", false}})
    EXPECT_EQ(CommonFunctions::IsWord(c.word), c.isWord) << '"' << c.word << '"';
}

TEST_F(DictionaryTest, PrefixTestFollowsTheGraphLetterByLetter) {
  LoadDictionary("cart\nкошка\nкот");
  struct Case {
    const char* text;
    bool canStart;
  };
  // A text passes when its letters form a path from the root, so a whole word is a beginning of
  // itself. "кок" fails because ко leads on to т and ш alone; "a" fails although cart contains it,
  // since no word starts there.
  for (const Case& c : {Case{"c", true}, Case{"ca", true}, Case{"car", true}, Case{"cart", true}, Case{"cb", false},
                        Case{"carts", false}, Case{"a", false}, Case{"к", true}, Case{"ко", true}, Case{"кош", true},
                        Case{"кошка", true}, Case{"кок", false}, Case{"кошки", false}, Case{"о", false}})
    EXPECT_EQ(CommonFunctions::IsCanBeStartOfWord(c.text), c.canStart) << c.text;
}

TEST_F(DictionaryTest, EmptyWordIsLoggedAndRefused) {
  LoadDictionary("cat");
  // Loading may log lines of its own, so the test checks the growth: one line for the query and
  // one for the add.
  const std::size_t before = LogCount();
  EXPECT_FALSE(CommonFunctions::IsCanBeStartOfWord(""));
  CommonFunctions::AddWordToGraph("");
  EXPECT_EQ(LogCount(), before + 2);
  EXPECT_EQ(Globals::gDictionary.Graph().size(), 1u);
}

TEST_F(DictionaryTest, GraphNodesMarkWordEndsBelowTheFirstLevelOnly) {
  LoadDictionary("я\nяк\nякорь");
  ASSERT_EQ(Globals::gDictionary.Graph().size(), 1u);
  const std::optional<CharGraphElement> first = Globals::gDictionary.Graph().Find(U'я');
  ASSERT_TRUE(first.has_value());
  // First-level nodes leave m_word unset even for a one-letter word, so IsWord cannot rest on this
  // flag.
  EXPECT_FALSE(first->m_word);  // the one-letter word is still a word for IsWord
  EXPECT_TRUE(CommonFunctions::IsWord("я"));

  std::vector<bool> ends;
  // Follows the single chain к, о, р, ь below я; к ends як and ь ends якорь. The child is copied
  // into a new optional before node is overwritten, because the child is reached through node
  // itself.
  for (std::optional<CharGraphElement> node = first->m_childs.Find(U'к'); node;
       node = node->m_childs.empty() ? std::nullopt : std::optional<CharGraphElement>(*node->m_childs.begin()))
    ends.push_back(node->m_word);
  EXPECT_EQ(ends, (std::vector<bool>{true, false, false, true}));  // к о р ь
}

// Iteration must give sorted siblings: the file meets the first letters as я, а, ю, б, and the
// tree lists them as а, б, ю, я.
TEST_F(DictionaryTest, ChildrenStayInLetterOrderWhateverTheFileOrder) {
  LoadDictionary("яд\nад\nюг\nбак\nба\nбок");
  std::u32string firstLetters;
  for (const CharGraphElement& node : Globals::gDictionary.Graph()) firstLetters += node.m_char;
  EXPECT_EQ(firstLetters, U"абюя");
  std::u32string afterB;
  const std::optional<CharGraphElement> b = Globals::gDictionary.Graph().Find(U'б');
  ASSERT_TRUE(b.has_value());
  for (const CharGraphElement& node : b->m_childs) afterB += node.m_char;
  EXPECT_EQ(afterB, U"ао");
}

// A sorted list is mostly appended behind the last word; any other order, repeats and a second
// parse must give the same tree.
TEST_F(DictionaryTest, FileOrderAndRepeatsDoNotChangeTheTree) {
  const std::vector<std::string> sorted = {"а", "ад", "аж", "бак", "бал", "балка", "банка", "бок", "борт", "я", "як"};
  LoadDictionary("а\nад\nаж\nбак\nбал\nбалка\nбанка\nбок\nборт\nя\nяк");
  // The sorted load sets the reference: 3 nodes under а (with а itself), 13 under б, 2 under я,
  // and the root make 19.
  const std::size_t nodes = Globals::gDictionary.NodeCount();
  ASSERT_EQ(Globals::gDictionary.Words(), sorted);

  for (const char* text : {"як\nбанка\nа\nборт\nаж\nбал\nя\nбак\nбалка\nад\nбок",
                           "бок\nбок\nбалка\nбал\nбак\nба\nбанка\nборт\nя\nяк\nаж\nад\nа\nбал"}) {
    Globals::gDictionary.clear();
    LoadDictionary(text);
    std::vector<std::string> expected = sorted;
    // The second text also has the word ба. The line breaks in the search keep бак or балка from
    // matching, and index 3 lies behind а, ад and аж. The node count stays the same, since бак
    // already needs the node for ба.
    if (std::string(text).find("\nба\n") != std::string::npos) expected.insert(expected.begin() + 3, "ба");
    EXPECT_EQ(Globals::gDictionary.Words(), expected) << text;
    EXPECT_EQ(Globals::gDictionary.size(), expected.size());
    EXPECT_EQ(Globals::gDictionary.NodeCount(), nodes) << text;
  }

  // Splits the same 11 words over two parses: three first, then eight that fall before, between
  // and after them.
  Globals::gDictionary.clear();
  LoadDictionary("бал\nбок\nя");
  Resource("Data/dictionary_ru", "а\nбак\nбалка\nбанка\nборт\nад\nяк\nаж");
  CommonFunctions::ParseDictionary(false);
  EXPECT_EQ(Globals::gDictionary.Words(), sorted);
  EXPECT_EQ(Globals::gDictionary.NodeCount(), nodes);
}

TEST_F(DictionaryTest, GraphPathsAloneAreNoWords) {
  LoadDictionary("кот");
  // Adds a path without a word: the prefix test then accepts кошка, IsWord does not, and size()
  // stays 1.
  CommonFunctions::AddWordToGraph("кошка");
  EXPECT_FALSE(CommonFunctions::IsWord("кошка"));
  EXPECT_TRUE(CommonFunctions::IsCanBeStartOfWord("кошка"));
  EXPECT_EQ(Globals::gDictionary.size(), 1u);
  // 0xD0 starts a two-byte letter whose second byte is absent here.
  EXPECT_FALSE(CommonFunctions::IsWord("\xD0"));  // not valid UTF-8
  EXPECT_FALSE(CommonFunctions::IsCanBeStartOfWord("\xD0"));
}

TEST_F(DictionaryTest, GameParseLeavesTheLengthListsEmpty) {
  // The text has five-letter words, so the lists stay empty because of the false passed to
  // ParseDictionary, not for lack of candidates.
  LoadDictionary("кошка\nкороб\nкошка");
  EXPECT_TRUE(Globals::gDictionary.m_5LettersWords.empty());
  EXPECT_TRUE(Globals::gDictionary.m_6LettersWords.empty());
}

TEST_F(DictionaryTest, EditorParseListsFiveAndSixLetterWordsWithRepeats) {
  Resource("Data/dictionary_ru", "кошка\nкоробка\nзабота\nкот\nкошка\nзабота\nкорова");
  CommonFunctions::ParseDictionary(true);
  // Length is counted in letters, not bytes: кошка is 5 letters in 10 bytes. The lists keep file
  // order and repeats, while size() counts the 5 distinct words among the 7 lines.
  EXPECT_EQ(Globals::gDictionary.m_5LettersWords, (std::vector<std::string>{"кошка", "кошка"}));
  EXPECT_EQ(Globals::gDictionary.m_6LettersWords, (std::vector<std::string>{"забота", "забота", "корова"}));
  EXPECT_EQ(Globals::gDictionary.size(), 5u);
}

TEST_F(DictionaryTest, EnglishEditorReadsTheSmallList) {
  Resource("Data/dictionary_en", "house\nplanet");
  Resource("Data/dictionary_small_en", "horse\nbridge");
  Globals::gLangPostfix = "en";
  CommonFunctions::ParseDictionary(true);
  EXPECT_EQ(Words(), (std::set<std::string>{"horse", "bridge"}));
  EXPECT_EQ(Globals::gDictionary.m_5LettersWords, std::vector<std::string>{"horse"});

  // Without this the full list would be added to the small one and the comparison below would
  // fail.
  Globals::gDictionary.ClearWords();
  CommonFunctions::ParseDictionary(false);
  EXPECT_EQ(Words(), (std::set<std::string>{"house", "planet"}));
}

// A line shares with the line before it the letters of their common bytes, so only the rest is
// decoded and added; whatever the order and the bytes, each distinct beginning of a line (as
// letters, an invalid byte read as U+FFFD) is one node, and each line one word.
TEST_F(DictionaryTest, EachBeginningOfTheLinesIsOneNode) {
  const char* const texts[] = {
      "ая\nаю\nая\nаяя",                                 // two-byte letters with a common first byte
      "ко\nкот\nкотик\nкошка\nко",                       // a line that is the beginning of the next
      "юг\nад\nаду\nбок\nба",                            // unsorted
      "cat\r\ndog\rdo\n\n\r\ndoge",                      // every CR and LF ends a line
      "€a\n₽a\n€b",                                // three-byte letters that differ in the last byte
      "abcdefghij\nabcdefghik\nabcdefgh\nabcdefghijkl",  // beginnings past eight bytes
      "a\xE0\x80\x62\na\xE0\x81\x63\na\xE0",             // invalid bytes read one at a time (\x62 is b, \x63 c)
      "\xFF\xFE\n\xFF\xFF\n\xEF\xBF\xBD\xFF",            // a written U+FFFD beside invalid bytes
      "\xF0\x9F\x98\x80x\n\xF0\x9F\x98\x81x\n\xF0\x9F",  // four-byte letters, one cut short
      "\xE0\xA0\x61\n\xE0\xA0\x80",                      // bytes invalid before a (\x61), one letter before 0x80
  };
  for (const char* text : texts) {
    Globals::gDictionary.clear();
    // Feeds the text directly, without a resource file, and with false as in the game's parse.
    Globals::gDictionary.AddLines(text, false);
    std::set<std::string> words;
    std::set<std::u32string> beginnings;
    std::string_view rest = text;
    // Works out the expected result the plain way, decoding each line whole and sharing nothing
    // between lines. For the first text this gives the words ая, аю, аяя and the beginnings а, ая,
    // аю, аяя, so 3 words and 5 nodes with the root.
    while (!rest.empty()) {
      // Without a further line end find_first_of gives npos, which min turns into the rest of the
      // text.
      const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
      const std::u32string letters = utf8::Decode(rest.substr(0, end));
      // Decoding and encoding again writes invalid bytes as U+FFFD, the form in which the
      // dictionary is expected to return them.
      if (!letters.empty()) words.insert(utf8::Encode(letters));
      for (std::size_t n = 1; n <= letters.size(); ++n) beginnings.insert(letters.substr(0, n));
      // Skips the line end too; min keeps the last line, which may have none, from removing more
      // than is left.
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    EXPECT_EQ(Words(), words) << text;
    EXPECT_EQ(Globals::gDictionary.size(), words.size()) << text;
    EXPECT_EQ(Globals::gDictionary.NodeCount(), beginnings.size() + 1) << text;  // and the root
  }
}

TEST_F(DictionaryTest, ParsesAddToWhatIsThere) {
  LoadDictionary("кот");
  // Replaces the file but not the loaded words, so кот can come from the first parse alone.
  Resource("Data/dictionary_ru", "дом");
  CommonFunctions::ParseDictionary(false);
  EXPECT_EQ(Words(), (std::set<std::string>{"кот", "дом"}));
  EXPECT_TRUE(CommonFunctions::IsCanBeStartOfWord("ко"));
}

TEST_F(DictionaryTest, MissingResourceLogsAnErrorAndAddsNothing) {
  // The test's folder is new and holds no dictionary. The log line must name the resource.
  CommonFunctions::ParseDictionary(false);
  EXPECT_TRUE(Logged("Data/dictionary_ru"));
  EXPECT_TRUE(Globals::gDictionary.empty());
  EXPECT_TRUE(Globals::gDictionary.Graph().empty());
}

TEST_F(DictionaryTest, AnEmptyOrCutDictionaryIsLogged) {
  std::string full;
  // The numbered words are all different, so the count is exactly the threshold, and exactly that
  // many must log nothing.
  for (std::size_t i = 0; i < CommonFunctions::kFewestDictionaryWords; ++i) full += "к" + std::to_string(i) + "\n";
  struct Case {
    std::string text;
    const char* logged;  // nullptr: nothing
  };
  const Case cases[] = {
      {"", "Data/dictionary_ru holds no words"},
      {"кот\nток\n", "Data/dictionary_ru holds only 2 words"},
      {full, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    Globals::gDictionary.clear();
    LoadDictionary(c.text);
    // Drops what loading logged, so the checks below see the lines of LogIfDictionaryTooSmall
    // alone.
    engine.LogLines().entries.clear();
    CommonFunctions::LogIfDictionaryTooSmall();
    if (c.logged)
      EXPECT_TRUE(Logged(c.logged));
    else
      EXPECT_EQ(LogCount(), 0u);
  }
}

TEST_F(DictionaryTest, RandomPickersDrawEveryWordOfTheirList) {
  Resource("Data/dictionary_ru", "кошка\nзабота\nлампа\nкорова\nворона");
  CommonFunctions::ParseDictionary(true);
  std::set<std::string> five, six;
  // The engine's seed is fixed, so the draws repeat from run to run; 200 draws leave ample room to
  // hit lists of 2 and 3 words.
  for (int i = 0; i < 200; ++i) {
    five.insert(CommonFunctions::GetRandom5LettersWord());
    six.insert(CommonFunctions::GetRandom6LettersWord());
  }
  EXPECT_EQ(five, (std::set<std::string>{"кошка", "лампа"}));
  EXPECT_EQ(six, (std::set<std::string>{"забота", "корова", "ворона"}));
}

TEST_F(DictionaryTest, RandomPickerOnAnEmptyListLogsAndGivesNothing) {
  EXPECT_EQ(CommonFunctions::GetRandom5LettersWord(), "");
  EXPECT_EQ(CommonFunctions::GetRandom6LettersWord(), "");
  // One line per call. The exact total also requires that building the engine logged nothing.
  EXPECT_EQ(LogCount(), 2u);
}

}  // namespace
