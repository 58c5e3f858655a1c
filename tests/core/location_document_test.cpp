// The document on its own: steps undone and made again, each against the file's bytes before and
// after it, and the clean state that tells the close whether anything is unsaved.
#include "location_document.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

TLokacja ownPlace(int x, const std::string &name, const std::string &note)
{
    TLokacja l = blankLocation();
    l.x = x;
    l.y = 700;
    l.rodzaj = 21;
    l.nazwa[SlotEnglish].set(name);
    l.notatka.set(note);
    // Bytes only a byte-exact step keeps: remains after the texts, and the filler.
    l.nazwa[SlotEnglish].text[200] = 'r';
    l.notatka.text[250] = 'n';
    l.filler[0] = std::uint8_t(x);
    return l;
}

TTabela startRecords()
{
    TTabela records;
    for (int i = 0; i < 4; ++i) {
        records.push_back(
            ownPlace(100 * i, "Place " + std::to_string(i), "note " + std::to_string(i)));
        records.back().numer = i;
    }
    return records;
}

std::string bytesOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/** A folder with location.map, and the document on it, loaded. */
struct Fixture
{
    QTemporaryDir folder;
    std::string path = folder.filePath("location.map").toStdString();
    MapModel model;
    std::unique_ptr<LocationDocument> document;

    Fixture()
    {
        if (!LocationFile(path).zapisz(startRecords()).ok())
            ADD_FAILURE() << "no location.map";
        document = std::make_unique<LocationDocument>(model, path);
        if (!document->load().ok())
            ADD_FAILURE() << "location.map not read";
    }

    std::string file()
    {
        document->waitForSaves();
        return bytesOf(path);
    }

    std::string records() const
    {
        return {reinterpret_cast<const char *>(model.lokacje.data()),
                model.lokacje.size() * sizeof(TLokacja)};
    }

    /** One step: "add", "edit N", "delete N", "note N" (three keys, with a save between two
     *  of them) or "visited N"; or "undo". */
    void make(const std::string &step)
    {
        if (step == "undo") {
            document->undo();
            return;
        }
        const std::string kind = step.substr(0, step.find(' '));
        const std::int32_t n =
            step.find(' ') == std::string::npos ? -1 : std::stoi(step.substr(step.find(' ') + 1));
        if (kind == "add") {
            TLokacja l = ownPlace(900, "Well", "deep");
            l.numer = std::int32_t(model.lokacje.size());
            ASSERT_TRUE(document->addOwnLocation(l, QImage()));
        } else if (kind == "edit") {
            TLokacja texts = model.lokacje[std::size_t(n)];
            texts.nazwa[SlotEnglish].set("Renamed");
            texts.notatka.set("x");
            ASSERT_TRUE(document->editOwnLocation(texts));
        } else if (kind == "delete") {
            ASSERT_TRUE(document->deleteRecord(std::size_t(n)));
        } else if (kind == "note") {
            std::string note(model.lokacje[std::size_t(n)].notatka.view());
            for (const char key : std::string("abc")) {
                note += key;
                ASSERT_TRUE(document->setNote(n, note));
                if (key == 'a')
                    document->waitForSaves(); // the key after a save still joins the step
            }
        } else {
            ASSERT_TRUE(document->setVisited(n, model.lokacje[std::size_t(n)].odwiedzona ? 0 : 1));
        }
    }
};

struct Steps
{
    const char *name;
    std::vector<std::string> steps;
};

class UndoAndRedo : public testing::TestWithParam<Steps>
{
};

TEST_P(UndoAndRedo, EveryStepGivesTheFileItsBytesBeforeAndAfterIt)
{
    Fixture f;
    const std::vector<std::string> &steps = GetParam().steps;
    std::vector<std::string> before, after;
    for (const std::string &step : steps) {
        before.push_back(f.file());
        f.make(step);
        after.push_back(f.file());
        ASSERT_NE(before.back(), after.back()) << step;
        EXPECT_TRUE(f.document->isClean()) << step;
    }
    EXPECT_EQ(f.document->undoStack().count(), int(steps.size()));
    for (std::size_t i = steps.size(); i-- > 0;) {
        f.document->undo();
        EXPECT_FALSE(f.document->isClean()) << "a save follows every undo";
        EXPECT_EQ(f.file(), before[i]) << steps[i];
        EXPECT_EQ(f.records(), before[i]) << steps[i];
        EXPECT_TRUE(f.document->isClean()) << steps[i];
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        f.document->redo();
        EXPECT_EQ(f.file(), after[i]) << steps[i];
        EXPECT_EQ(f.records(), after[i]) << steps[i];
        EXPECT_TRUE(f.document->isClean()) << steps[i];
    }
    EXPECT_FALSE(f.document->undoStack().canRedo());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UndoAndRedo,
    testing::Values(Steps{"an_add", {"add"}}, Steps{"a_delete_with_records_behind", {"delete 1"}},
                    Steps{"a_delete_of_the_last", {"delete 3"}}, Steps{"an_edit", {"edit 2"}},
                    Steps{"a_note_of_three_keys", {"note 0"}},
                    Steps{"a_visited_flag", {"visited 3"}},
                    Steps{"an_add_its_edit_and_note_then_a_delete_before_it",
                          {"add", "edit 4", "note 4", "delete 0"}},
                    Steps{"notes_of_one_record_with_a_delete_between",
                          {"note 2", "delete 0", "note 1", "visited 1"}}),
    [](const testing::TestParamInfo<Steps> &info) { return std::string(info.param.name); });

TEST(CleanState, AKeyNotSavedYetIsUnsavedAndASaveMakesItClean)
{
    Fixture f;
    EXPECT_TRUE(f.document->isClean());
    ASSERT_TRUE(f.document->setNote(0, "k"));
    // The save runs in the background: until it ends the file may not hold the key.
    EXPECT_FALSE(f.document->isClean());
    f.document->waitForSaves();
    EXPECT_TRUE(f.document->isClean());
    EXPECT_EQ(f.document->unsavedCount(), 0);
    // The same note again changes nothing and is no step.
    EXPECT_FALSE(f.document->setNote(0, "k"));
    EXPECT_EQ(f.document->undoStack().count(), 1);
}

TEST(Redo, ANewStepLeavesNothingToRedo)
{
    Fixture f;
    f.make("delete 1");
    f.document->undo();
    EXPECT_TRUE(f.document->undoStack().canRedo());
    f.make("visited 2");
    EXPECT_FALSE(f.document->undoStack().canRedo());
    const std::string now = f.file();
    f.document->redo();
    EXPECT_EQ(f.file(), now);
}

TEST(OtherVersion, LoadingItForgetsEveryStep)
{
    Fixture f;
    f.make("delete 1");
    f.document->undo();
    TTabela theirs = startRecords();
    theirs.pop_back();
    ASSERT_TRUE(LocationFile(f.path).zapisz(theirs).ok());
    f.make("note 0");
    ASSERT_TRUE(f.document->conflictPending());
    EXPECT_FALSE(f.document->answerOtherVersion(true));
    EXPECT_EQ(f.document->undoStack().count(), 0);
    EXPECT_TRUE(f.document->isClean());
    EXPECT_EQ(f.model.lokacje.size(), theirs.size());
}

/** Which signals a change sends, by the model and by the document, in the order sent. */
struct Signals
{
    const char *name;
    std::vector<std::string> steps; // made first, with no signal taken
    std::string change;             // as Fixture::make takes it, or "undo" or "redo"
    std::vector<std::string> sent;
};

class WhatAChangeSignals : public testing::TestWithParam<Signals>
{
};

TEST_P(WhatAChangeSignals, OnlyWhatChanged)
{
    Fixture f;
    for (const std::string &step : GetParam().steps)
        f.make(step);
    std::vector<std::string> sent;
    const auto note = [&sent](const char *name) { return [&sent, name] { sent.push_back(name); }; };
    QObject::connect(&f.model, &MapModel::listChanged, note("listChanged"));
    QObject::connect(&f.model, &MapModel::markersChanged, note("markersChanged"));
    QObject::connect(&f.model, &MapModel::markerChanged, note("markerChanged"));
    QObject::connect(&f.model, &MapModel::selectionChanged, note("selectionChanged"));
    LocationDocument &d = *f.document;
    QObject::connect(&d, &LocationDocument::recordAboutToBeRemoved, note("recordAboutToBeRemoved"));
    QObject::connect(&d, &LocationDocument::recordRemoved, note("recordRemoved"));
    QObject::connect(&d, &LocationDocument::recordInserted, note("recordInserted"));
    QObject::connect(&d, &LocationDocument::textsChanged, note("textsChanged"));
    QObject::connect(&d, &LocationDocument::noteChanged, note("noteChanged"));
    QObject::connect(&d, &LocationDocument::visitedChanged, note("visitedChanged"));
    const std::string &change = GetParam().change;
    if (change == "undo")
        d.undo();
    else if (change == "redo")
        d.redo();
    else if (change.rfind("key ", 0) == 0)
        ASSERT_TRUE(d.setNote(std::stoi(change.substr(4)), "k"));
    else
        f.make(change);
    f.document->waitForSaves();
    EXPECT_EQ(sent, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WhatAChangeSignals,
    testing::Values(
        // A key in the note box repaints no marker and rewrites no list.
        Signals{"a_note_key", {}, "key 1", {"noteChanged"}},
        Signals{"a_note_undone", {"note 1"}, "undo", {"noteChanged"}},
        Signals{"a_visited_flag", {}, "visited 2", {"visitedChanged"}},
        Signals{"a_delete", {}, "delete 1", {"recordAboutToBeRemoved", "recordRemoved"}},
        Signals{"a_delete_undone", {"delete 1"}, "undo", {"recordInserted"}},
        // An add and an edit are told by their caller once they are in the file.
        Signals{"an_add", {}, "add", {"markersChanged"}},
        Signals{"an_add_redone", {"add", "undo"}, "redo", {"markersChanged", "recordInserted"}},
        Signals{"an_add_undone", {"add"}, "undo", {"recordAboutToBeRemoved", "recordRemoved"}},
        Signals{"an_edit", {}, "edit 2", {}},
        Signals{"an_edit_undone", {"edit 2"}, "undo", {"textsChanged"}}),
    [](const testing::TestParamInfo<Signals> &info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char **argv)
{
    // The saves' results come back through the event queue of the thread that started them.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
