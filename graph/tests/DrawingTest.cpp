// Words as labels, and pictures made by Graphviz: the DOT text reads back
// with every word intact, the SVG holds one node and one edge group per
// word and arrow, node boxes lie on the picture, files are written whole.
#include <gtest/gtest.h>
#include <gvc.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "GraphDrawing.h"
#include "GraphFile.h"
#include "GraphLabel.h"
#include "RelationTestSupport.h"

using namespace model_test;

namespace {

// Counts occurrences, overlapping ones included, because each search restarts one character past
// the previous hit.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each case pairs a raw word with the label WordLabel must return. The cases cover markup
// characters, backslashes, CR, LF and CR LF endings turned into <BR/>, control characters, valid
// and invalid UTF-8, and the empty word.
TEST(WordLabel, EscapesMarkupGraphvizEscapesLineEndsAndControlCharacters) {
  const struct {
    const char* word;
    const char* label;
  } cases[] = {
      {"plain", "plain"},
      {"a<b>&c\"d", "a&lt;b&gt;&amp;c&quot;d"},
      {"\\N", "&#92;&#92;N"},
      {"end\\", "end&#92;&#92;"},
      {"two\nlines", "two<BR/>lines"},
      {"dos\r\nend\rmac", "dos<BR/>end<BR/>mac"},
      {"\x01tab\tdel\x7f",
       "\xe2\x90\x81tab\xe2\x90\x89"
       "del\xe2\x90\xa1"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},    // UTF-8 stays
      {"caf\xe9", "caf\xc3\xa9"},        // Latin-1 becomes UTF-8
      {"\xe2\x82", "\xc3\xa2\xc2\x82"},  // a cut sequence is Latin-1
      {"", ""},
  };
  // Streaming c.word names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(WordLabel(c.word), c.label) << c.word;
}

// The extension picks the format regardless of case, as "P.PNG" shows. An unknown extension, a
// bare "svg", a ".svg" that is a folder rather than the name's end, and an empty name all give
// false.
TEST(PictureFormat, TheExtensionChoosesTheFormat) {
  PictureFormat f;
  ASSERT_TRUE(PictureFormatOf("a/p.svg", f));
  EXPECT_EQ(f, PictureFormat::Svg);
  ASSERT_TRUE(PictureFormatOf("P.PNG", f));
  EXPECT_EQ(f, PictureFormat::Png);
  ASSERT_TRUE(PictureFormatOf("x.gv", f));
  EXPECT_EQ(f, PictureFormat::Dot);
  for (const char* bad : {"p.jpg", "svg", "dir.svg/p", ""}) EXPECT_FALSE(PictureFormatOf(bad, f));
}

using DrawingTest = ModelTest;

// Words that break naive DOT, SVG or label writing.
const char* const hardWords[] = {"q\"uote",           "back\\", "\\N", "<b>", "a&b", "two\nlines",
                                 "\xc3\xa9t\xc3\xa9", "node",   "",    "x y"};

// Every hard word points at "to", so the nodes are the distinct hard words plus "to". Reading the
// DOT back with agmemread shows that the escaping left it parseable.
TEST_F(DrawingTest, TheDotTextReadsBackWithEveryLabelIntact) {
  auto r = std::make_unique<TemporaryRelation>();
  for (const char* w : hardWords) r->AddPair({Tok(w), Tok("to")});
  const RelationGraph graph(*r, 100);
  GraphDrawing drawing(graph);
  const std::string dot = drawing.Render(PictureFormat::Dot);
  Agraph_t* back = agmemread(dot.c_str());
  ASSERT_NE(back, nullptr) << dot;
  // Only plain words are expected as nodes here, because no hard word is a group token.
  EXPECT_EQ(agnnodes(back), static_cast<int>(graph.words.size()));
  EXPECT_EQ(agnedges(back), static_cast<int>(graph.arrows.size()));
  for (std::size_t i = 0; i < graph.words.size(); ++i) {
    // Nodes are looked up by the name "w" plus the word's index. The final 0 makes agnode only
    // find and never create, so a null result means the name is missing.
    Agnode_t* n = agnode(back, const_cast<char*>(("w" + std::to_string(i)).c_str()), 0);
    ASSERT_NE(n, nullptr);
    char* label = agget(n, const_cast<char*>("label"));
    // aghtmlstr being true means the label was written as an HTML-like label, so markup in a word
    // must arrive escaped, as WordLabel does.
    EXPECT_TRUE(aghtmlstr(label));
    EXPECT_EQ(std::string(label), "<FONT>" + WordLabel(graph.words[i]) + "</FONT>");
  }
  agclose(back);
}

TEST_F(DrawingTest, TheSvgHasOneGroupPerWordAndArrowAndShowsTheWordsEscaped) {
  auto r = std::make_unique<TemporaryRelation>();
  for (const char* w : hardWords) r->AddPair({Tok(w), Tok("to")});
  const RelationGraph graph(*r, 100);
  const std::string svg = GraphDrawing(graph).Render(PictureFormat::Svg);
  EXPECT_EQ(Count(svg, "class=\"node\""), static_cast<int>(graph.words.size()));
  EXPECT_EQ(Count(svg, "class=\"edge\""), static_cast<int>(graph.arrows.size()));
  // The two-line word appears as two separate text pieces, ">two<" and ">lines<". Backslashes
  // appear raw in the SVG text, while markup characters appear as entities.
  for (const char* shown : {">q&quot;uote<", ">back\\<", ">\\N<", ">&lt;b&gt;<", ">a&amp;b<",
                            ">two<", ">lines<", ">\xc3\xa9t\xc3\xa9<", ">x y<"})
    EXPECT_NE(svg.find(shown), std::string::npos) << shown;
}

TEST_F(DrawingTest, GroupsAreClustersAndTheNoteIsTheGraphsLabel) {
  // With a limit of 2 only "x _G1" and "a b" become arrows, so c never becomes a node and the note
  // reads 2 of 3.
  auto r = TemporaryOf({"x _G1", "a b", "b c"});
  AddGroup(*r, GroupOf("_G1", {"m1", "m2"}));
  const RelationGraph graph(*r, 2);
  GraphDrawing drawing(graph);
  EXPECT_STREQ(drawing.Engine(), "dot");
  const std::string svg = drawing.Render(PictureFormat::Svg);
  // The single group is drawn as one cluster, and both its name and its member appear as text.
  EXPECT_EQ(Count(svg, "class=\"cluster\""), 1);
  EXPECT_NE(svg.find(">m1<"), std::string::npos);
  EXPECT_NE(svg.find(">_G1<"), std::string::npos);
  EXPECT_NE(svg.find(">The first 2 arrows of 3; 1 left out<"), std::string::npos);
}

TEST_F(DrawingTest, AnEmptyRelationIsAnEmptyPictureWithItsNote) {
  const auto r = TemporaryOf({});
  // An empty relation still renders a picture, with no nodes and its note as the label.
  const std::string svg = GraphDrawing(RelationGraph(*r, 10)).Render(PictureFormat::Svg);
  EXPECT_EQ(Count(svg, "class=\"node\""), 0);
  EXPECT_NE(svg.find(">Empty relation<"), std::string::npos);
}

TEST_F(DrawingTest, NodeBoxesLieOnThePictureApartFromEachOther) {
  const auto r = TemporaryOf({"a b", "b c", "a c", "c d"});
  GraphDrawing drawing(RelationGraph(*r, 10));
  // Layout must run before Boxes, Width and Height are read.
  drawing.Layout();
  const auto& boxes = drawing.Boxes();
  // Four distinct words and no groups give four boxes, one per word.
  ASSERT_EQ(boxes.size(), 4u);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GE(boxes[i].left, 0);
    EXPECT_GE(boxes[i].top, 0);
    EXPECT_LE(boxes[i].right, drawing.Width());
    EXPECT_LE(boxes[i].bottom, drawing.Height());
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_TRUE(boxes[i].left >= boxes[j].right || boxes[j].left >= boxes[i].right ||
                  boxes[i].top >= boxes[j].bottom || boxes[j].top >= boxes[i].bottom);
  }
  // Left to right: "a" is left of "d".
  EXPECT_LT(boxes[0].right, boxes[3].left);
}

TEST_F(DrawingTest, APngPictureIsMadeAndALargeTangledGraphGoesToSfdp) {
  const auto r = TemporaryOf({"a b"});
  const std::string png = GraphDrawing(RelationGraph(*r, 10)).Render(PictureFormat::Png);
  // A PNG starts with a signature byte, then "PNG" at bytes 1 to 3.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");

  // A tangled graph of many arrows goes to sfdp; a forest as large to dot.
  auto tangled = std::make_unique<TemporaryRelation>();
  auto forest = std::make_unique<TemporaryRelation>();
  const auto word = [](int i) { return Tok(("n" + std::to_string(i)).c_str()); };
  for (int i = 0; i < 300; ++i) {
    // tangled sends 150 left words to targets i*7%149, crossing widely. In forest each n(k) with k
    // above 0 gets exactly one incoming arrow, from n((k-1)/2), giving a binary tree rooted at n0.
    tangled->AddPair({word(i % 150), word(i * 7 % 149)});
    forest->AddPair({word(i / 2), word(i + 1)});
  }
  EXPECT_STREQ(GraphDrawing(RelationGraph(*tangled, 1000)).Engine(), "sfdp");
  EXPECT_STREQ(GraphDrawing(RelationGraph(*forest, 1000)).Engine(), "dot");
  // With a limit of 100 only the first 100 tangled pairs become arrows and dot is chosen again, so
  // the engine depends on the arrows drawn rather than the relation's size.
  EXPECT_STREQ(GraphDrawing(RelationGraph(*tangled, 100)).Engine(), "dot");
}

TEST_F(DrawingTest, AFileIsWrittenWholeOrNotAtAll) {
  const auto r = TemporaryOf({"a b"});
  const RelationGraph graph(*r, 10);
  const std::string dir = ::testing::TempDir();
  const std::string good = dir + "/graph_test.dot";
  // WriteGraphFile's result converts to bool: true when the file was written.
  ASSERT_TRUE(WriteGraphFile(good.c_str(), graph));
  std::ifstream in(good);
  std::stringstream text;
  text << in.rdbuf();
  // rfind starting at 0 only matches at position 0, so this checks that the file begins with
  // "digraph".
  EXPECT_EQ(text.str().rfind("digraph", 0), 0u);
  std::remove(good.c_str());

  const FileWriteResult wrongType = WriteGraphFile((dir + "/graph_test.jpg").c_str(), graph);
  EXPECT_FALSE(wrongType);
  EXPECT_EQ(std::string(wrongType.reason), "the name ends in none of .svg, .png, .dot");
  const std::string missing = dir + "/no-such-folder/p.svg";
  const FileWriteResult unwritable = WriteGraphFile(missing.c_str(), graph);
  EXPECT_FALSE(unwritable);
  EXPECT_NE(std::string(unwritable.reason), "");
  struct stat st;
  // stat failing shows that nothing was left at the unwritable path.
  EXPECT_NE(::stat(missing.c_str(), &st), 0);
}

}  // namespace
