// Guards the project manager's link: the messages boxcraft sends for a box, what a received
// header and rows change, the queue while an action runs, and a box taken to pm and back.
#include "support/ConfiguratorFixture.h"

#include "PmSession.h"
#include "ProjectBook.h"
#include "ProjectFiles.h"
#include "app/ConfigurationFiles.h"
#include "configuration/ConfigurationSnapshot.h"
#include "data/MemTable.h"
#include "data/TDM.h"
#include "data/WorkingTable.h"
#include "documents/pmlink/ProjectManagerCommands.h"
#include "documents/pmlink/ProjectManagerLink.h"
#include "documents/pmlink/ProjectManagerRecords.h"
#include "enclosure/EnclosureController.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace boxcraft;

namespace {

// Drives ProjectManagerLink the way pm would, with boxcraft's configurator running underneath.
// recordingPeer replaces the link's sender, so each outgoing message is logged as a Sent entry
// (its code, decoded record and raw text) and answered from answers. receive() hands a message to
// HandleCopyData and then runs whatever the link queued, because the link can leave work until
// after its answer. summary() flattens a configuration into text so a state can be compared before
// and after. ProjectManagerRoundTrip wires the link's sender and a PmSession's sender to each
// other in-process, and the ProjectManagerLinkAlone tests put a FakeConfigurator under the link to
// see exactly what it is given.
struct Sent
{
    int code;
    TRecDrawObject record;
    QByteArray text;
};

class ProjectManagerLinkTest : public test::RunningConfigurator
{
protected:
    ProjectManagerLink& link() { return root->projectManager(); }

    // A peer that records every message and answers from `answers` (0 when none is given).
    void recordingPeer()
    {
        link().sender = [this](int code, const QByteArray& text) {
            // Each message is decoded so its fields can be checked. The raw text is kept as well
            // for byte comparisons.
            sent.append({code, pmrecords::readRecord(QByteArrayView(text)).record, text});
            return answers.value(code, 0);
        };
    }
    QList<int> codes() const
    {
        QList<int> c;
        for (const Sent& s : sent)
            c << s.code;
        return c;
    }
    // Sends a message as pm would and runs what it left for after the answer.
    qint32 receive(int code, const TRecDrawObject& record)
    {
        const qint32 result = link().HandleCopyData(code, pmrecords::recordText(record));
        link().runQueued();
        return result;
    }
    // For messages whose record is not read, a default-constructed record is sent.
    qint32 receive(int code) { return receive(code, TRecDrawObject{}); }
    int rowsOfType(int type)
    {
        // Counts rows of the given type in the VIRT_CHOOSEN_ITEMS table, through the named
        // parameter :T.
        return dm()
            .records(QStringLiteral("SELECT N_ID FROM VIRT_CHOOSEN_ITEMS WHERE N_TYPE = :T"),
                     {{QStringLiteral("T"), type}})
            .size();
    }
    // Builds a header from the current state with box id 0 and no type code. Tests change single
    // fields before sending it.
    TRecDrawObject header() { return pmrecords::transferHeader(state(), 0, QString()); }

    QList<Sent> sent;
    QHash<int, qint32> answers;
};

// What a configuration is, as the readers see it: code, enclosure, settings, rows and bill.
QStringList summary(Configurator& root)
{
    const SnapshotPtr s = root.snapshot();
    QStringList out;
    out << root.enclosure().typeCode() << s->enclosure.nameInt << QString::number(s->controlStation);
    const GeneralParameters& g = s->general;
    // The general and option lists are compared by their selected index.
    out << QStringLiteral("general %1 %2 %3 %4 %5")
               .arg(g.exType.index)
               .arg(g.tempUp.index)
               .arg(g.tempDown.index)
               .arg(g.ipClass.index)
               .arg(g.material.index);
    const EnclosureOptions& o = s->options;
    out << QStringLiteral("options %1 %2 %3 %4 %5 %6 %7 %8")
               .arg(o.flanges.index)
               .arg(o.surface.index)
               .arg(o.painting)
               .arg(o.paintColour)
               .arg(o.tagPlates[0].checked)
               .arg(o.tagPlates[1].checked)
               .arg(o.mountingPlate)
               .arg(o.typePlateMaterial.index);
    for (int i = 0; i < 4; ++i)
        out << s->titleBlock.projectName[i];
    // Rows by what they are; a row the enclosure choice writes again gets a new id, so a row's
    // parent is named by its legend number.
    QHash<int, QString> legend;
    for (const ConfigurationSnapshot::Row& r : s->rows)
        legend.insert(r.id, r.legendNo.trimmed());
    QStringList rows;
    for (const ConfigurationSnapshot::Row& r : s->rows)
        rows << QStringLiteral("row %1 %2 %3 %4 %5 %6 %7")
                    .arg(r.type)
                    .arg(r.itemId)
                    .arg(r.count)
                    .arg(r.code.trimmed(), r.legendNo.trimmed(), r.text)
                    .arg(r.parent ? legend.value(r.parent, QStringLiteral("?")) : QString());
    // Sorting makes the comparison ignore row order.
    rows.sort();
    out += rows;
    for (const auto& b : s->bill)
        out << QStringLiteral("bill %1 %2 %3 %4").arg(b.legendNo, b.code, b.name).arg(b.count);
    return out;
}

} // namespace

TEST_F(ProjectManagerLinkTest, AnEmptyWorkingSetIsSentAsHeaderEndAndQuantityOnly)
{
    start();
    recordingPeer();
    dm().ClearWorkingSet();
    // The answer to the header, 7, is the box id and is carried in the nId of later records.
    // AskBoxId gets the default answer, 0.
    answers = {{pm::Header, 7}};
    link().ActionAddBoxExecute();
    // Ten messages and no 10151, because the emptied working set has no rows.
    EXPECT_EQ(codes(), (QList<int>{10090, 10152, 10150, 10110, 10091, 10200, 10300, 10154, 10153, 10400}));
    EXPECT_TRUE(messages.asked.isEmpty()) << "no box to replace, no question";
    ASSERT_EQ(sent.size(), 10);
    EXPECT_EQ(sent[2].text, sent[3].text) << "10110 carries the header of 10150";
    // The last five messages, 10200 through 10400, carry only the box id; from 10154 on they also
    // carry a count.
    for (int i = 5; i < 10; ++i) {
        SCOPED_TRACE(sent[i].code);
        const TRecDrawObject& r = sent[i].record;
        EXPECT_EQ(r.nId, 7);
        EXPECT_EQ(r.nType, 0);
        EXPECT_TRUE(r.strValue1().isEmpty() && r.sTemplate.isEmpty());
        EXPECT_EQ(r.nCount, i >= 7 ? 1 : 0) << "the passport quantity on the last three";
    }
}

TEST_F(ProjectManagerLinkTest, TheReplaceQuestionDecidesTheBoxAndCancelEndsTheExport)
{
    start();
    recordingPeer();
    state().titleBlock.projectName[1] = QStringLiteral("Plant");
    state().titleBlock.projectName[2] = QStringLiteral("12");
    state().titleBlock.projectName[3] = QStringLiteral("Pumps");
    // AskBoxId is answered 4, so the user is asked whether to replace box 4.
    answers = {{pm::AskBoxId, 4}, {pm::Header, 4}};

    messages.yesNoCancel = QuestionAnswer::Cancel;
    link().ActionAddBoxExecute();
    // Cancel stops after the question: only 10090, 10152 and 10091 go out.
    EXPECT_EQ(codes(), (QList<int>{10090, 10152, 10091}));
    ASSERT_EQ(messages.asked.size(), 1);
    const TextMessage message = dm().GetTextMessage(1, state().CurrentLanguage);
    // The question ends with project name parts 1, 2 and 3 in brackets, here "[Plant.12 Pumps]".
    EXPECT_EQ(messages.asked[0], message.caption + u'|' + message.text + QStringLiteral(" [Plant.12 Pumps]"));

    const int rows = int(root->files().currentConfiguration().rows.size());
    ASSERT_GT(rows, 0);
    // Yes sends 10150 with box 4 to replace it; No sends 0 for a new box. Both then send one 10151
    // per row and end with 10400.
    for (auto [answer, box] : {std::pair{QuestionAnswer::Yes, 4}, std::pair{QuestionAnswer::No, 0}}) {
        sent.clear();
        messages.yesNoCancel = answer;
        link().ActionAddBoxExecute();
        ASSERT_GE(sent.size(), 3);
        EXPECT_EQ(sent[2].code, 10150);
        EXPECT_EQ(sent[2].record.nId, box);
        EXPECT_EQ(codes().count(10151), rows);
        EXPECT_EQ(sent.last().code, 10400);
    }
}

TEST_F(ProjectManagerLinkTest, AReceivedHeaderSelectsWithinItsListsAndLeavesWhatItDoesNotSay)
{
    start();
    // exTypes is one past the last valid index, so it is an index that no item has.
    const int exTypes = int(state().general.exType.items.size());
    state().general.exType.select(1);
    TRecDrawObject h = header();
    // The header's nType carries the Ex type index, and -1 asks for no change.
    h.nType = -1;
    EXPECT_EQ(receive(pm::Header, h), 0);
    receive(pm::RefreshAfterLoad);
    EXPECT_EQ(state().general.exType.index, 1) << "-1 leaves the Ex type";

    h.nType = exTypes;
    // strValue[9] lands in the second approval field.
    h.strValue[9] = QStringLiteral("Sidorov");
    receive(pm::Header, h);
    receive(pm::RefreshAfterLoad);
    EXPECT_EQ(state().general.exType.index, -1) << "the item count selects no item";
    EXPECT_EQ(state().titleBlock.approved[1], QStringLiteral("Sidorov"));

    state().options.painting = true;
    h = header();
    // bPlaceAtLegend carries the paint flag. A later test shows true sets painting; here false
    // leaves it set.
    h.bPlaceAtLegend = false;
    receive(pm::Header, h);
    receive(pm::RefreshAfterLoad);
    EXPECT_TRUE(state().options.painting) << "a false paint flag does not uncheck the painting";
}

TEST_F(ProjectManagerLinkTest, AHeaderWithABadDateIsRefusedWhole)
{
    start();
    const QString before = state().titleBlock.projectName[1];
    TRecDrawObject h = header();
    h.strValue[0] = QStringLiteral("Changed");
    // 31 February is not a date, so the whole header is refused even though field 0 holds a valid
    // change.
    h.strValue[11] = QStringLiteral("31.02.");
    EXPECT_EQ(receive(pm::Header, h), pmrecords::kFirstDateField + 1);
    receive(pm::RefreshAfterLoad);
    EXPECT_EQ(state().titleBlock.projectName[1], before) << "nothing of the header is taken";
    EXPECT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.value(0).contains(QStringLiteral("31.02.")))
        << messages.errors.value(0).toStdString();

    EXPECT_EQ(receive(pm::Row, TRecDrawObject{}), 0);
    // Text the record reader cannot parse is answered with the reader's own error code, here 2.
    EXPECT_EQ(link().HandleCopyData(pm::Header, QByteArrayLiteral("0|x")), 2)
        << "the reader's error goes back";
}

TEST_F(ProjectManagerLinkTest, TagPlateRowsWhileBusyMakeOneRowAndCheckThePlate)
{
    start();
    const ConfigurationData current = root->files().currentConfiguration();
    receive(pm::TransferBegins);
    EXPECT_TRUE(state().PmBusy);
    receive(pm::NewConfiguration);
    receive(pm::Header, header());
    for (const ConfigurationRow& row : current.rows)
        receive(pm::Row, pmrecords::rowRecord(row, 1));
    TRecDrawObject plate;
    ResetDrawObject(plate);
    // A TagPlate1 row with width 80, and the plate text JB-101 in strValue[1].
    plate.nType = wt::TagPlate1;
    plate.nCount = 1;
    plate.nWidth = 80;
    plate.nValue2 = 20;
    plate.strValue[0] = QStringLiteral("Tag plate 80x20");
    plate.strValue[1] = QStringLiteral("JB-101");
    EXPECT_EQ(receive(pm::Row, plate), 0);
    receive(pm::RefreshAfterLoad);
    receive(pm::TransferEnds);
    EXPECT_FALSE(state().PmBusy);
    // Only one TagPlate1 row remains, and the first plate option takes its text and width.
    EXPECT_EQ(rowsOfType(wt::TagPlate1), 1);
    EXPECT_TRUE(state().options.tagPlates[0].checked);
    EXPECT_EQ(state().options.tagPlates[0].text, QStringLiteral("JB-101"));
    EXPECT_EQ(state().options.tagPlates[0].width, 80);
}

TEST_F(ProjectManagerLinkTest, AnEnclosureRowThenRefreshSelectsThatEnclosure)
{
    start();
    const MemTable* list = dm().enclosure().ZQueryEnclosures;
    ASSERT_GE(list->count(), 2);
    const QString first = root->snapshot()->enclosure.nameInt.trimmed();
    QString other;
    // Picks the first listed enclosure whose internal name differs from the current one.
    for (int row = 0; row < list->count() && other.isEmpty(); ++row)
        if (list->value(row, QStringLiteral("VC_NAME_INT")).toString().trimmed() != first)
            other = list->value(row, QStringLiteral("VC_NAME_INT")).toString().trimmed();
    ASSERT_FALSE(other.isEmpty());
    const ConfigurationData current = root->files().currentConfiguration();
    receive(pm::TransferBegins);
    receive(pm::NewConfiguration);
    receive(pm::Header, header());
    for (const ConfigurationRow& row : current.rows) {
        TRecDrawObject r = pmrecords::rowRecord(row, 1);
        // Enclosure rows, whose types run from EnclosureStainless to EnclosureAluminium, carry the
        // enclosure's internal name in strValue[3]. Replacing it points them at the other
        // enclosure.
        if (r.nType >= wt::EnclosureStainless && r.nType <= wt::EnclosureAluminium)
            r.strValue[3] = other;
        receive(pm::Row, r);
    }
    receive(pm::RefreshAfterLoad);
    receive(pm::TransferEnds);
    EXPECT_EQ(root->snapshot()->enclosure.nameInt.trimmed(), other);
}

TEST_F(ProjectManagerLinkTest, AnUnknownCodeReturnsZeroAndChangesNothing)
{
    start();
    const QStringList before = summary(*root);
    // These are codes the link does not act on. Each gets the answer 0, and nothing is queued.
    for (int code : {0, 10001, 10502, 10504, 99999})
        EXPECT_EQ(receive(code, header()), 0) << code;
    EXPECT_FALSE(link().hasQueued());
    EXPECT_EQ(summary(*root), before);
    EXPECT_FALSE(state().PmBusy);
}

TEST_F(ProjectManagerLinkTest, StatusIsShownAfterTheAnswer)
{
    start();
    TRecDrawObject r;
    r.nId = 42;
    EXPECT_EQ(link().HandleCopyData(pm::ShowStatus, pmrecords::recordText(r)), 42);
    EXPECT_TRUE(messages.informed.isEmpty()) << "never inside the sender's wait";
    link().runQueued();
    // The status is shown only after runQueued, with an empty caption.
    EXPECT_EQ(messages.informed, QStringList{QStringLiteral("|Status = 42")});
}

TEST_F(ProjectManagerLinkTest, ATransferWaitsUntilTheActionUnderWayHasEnded)
{
    start();
    state().options.painting = false;
    TRecDrawObject h = header();
    h.bPlaceAtLegend = true;
    {
        // While an action is open, every received step waits in the queue.
        ActionScope action = dm().action();
        receive(pm::TransferBegins);
        EXPECT_EQ(receive(pm::Header, h), 0);
        receive(pm::RefreshAfterLoad);
        receive(pm::TransferEnds);
        EXPECT_TRUE(link().hasQueued());
        EXPECT_FALSE(state().options.painting) << "nothing applied inside the open action";
        // Committing and then leaving the scope ends the action. runQueued then applies the
        // header, which sets painting from bPlaceAtLegend and clears PmBusy.
        action.commit();
    }
    link().runQueued();
    EXPECT_FALSE(link().hasQueued());
    EXPECT_TRUE(state().options.painting);
    EXPECT_FALSE(state().PmBusy);
}

TEST_F(ProjectManagerLinkTest, WhenTheProgramIsGoneMidExportTheExportStopsAndSaysSo)
{
    start();
    recordingPeer();
    int calls = 0;
    link().sender = [&](int code, const QByteArray& text) {
        sent.append({code, pmrecords::readRecord(QByteArrayView(text)).record, text});
        // The first four calls answer 3 and every later call answers -1. The link stops at the
        // first -1, as the code list below shows.
        return ++calls > 4 ? -1 : 3; // gone at the second row
    };
    answers.clear();
    messages.yesNoCancel = QuestionAnswer::Yes;
    link().ActionAddBoxExecute();
    EXPECT_EQ(codes(), (QList<int>{10090, 10152, 10150, 10110, 10151}));
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains(QStringLiteral("ended"))) << messages.errors[0].toStdString();
}

// boxcraft -> pm -> boxcraft with pm's own session and book: the same configuration comes back.
class ProjectManagerRoundTrip : public ProjectManagerLinkTest
{
protected:
    void connectPm()
    {
        // Opens pm's book in its own temporary folder. session is declared after book, so it is
        // destroyed first.
        ASSERT_TRUE(book.open(bookDir.filePath(QStringLiteral("projects.sqlite"))))
            << book.lastError().toStdString();
        session = std::make_unique<pm::PmSession>(book);
        // Each side's sender calls the other side's handler directly, so a whole exchange runs
        // within a single call.
        link().sender = [this](int code, const QByteArray& text) { return session->handle(code, text); };
        session->sender = [this](int code, const QByteArray& text) {
            return link().HandleCopyData(code, text);
        };
    }
    QTemporaryDir bookDir;
    pm::ProjectBook book;
    std::unique_ptr<pm::PmSession> session;
};

TEST_F(ProjectManagerRoundTrip, EveryExampleComesBackAsItWasSent)
{
    start();
    connectPm();
    const QStringList examples = QDir(QStringLiteral(BOXCRAFT_EXAMPLES)).entryList({QStringLiteral("*.cfg")});
    ASSERT_FALSE(examples.isEmpty());
    for (const QString& name : examples) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(root->loadConfiguration(QStringLiteral(BOXCRAFT_EXAMPLES "/") + name).loaded());
        // Project name parts 1 and 2 identify the project that findProject looks for. Part 2 is
        // the example's file name, so each example gets its own project.
        state().titleBlock.projectName[1] = QStringLiteral("Round trip");
        state().titleBlock.projectName[2] = name;
        const QStringList sentSummary = summary(*root);

        // requestCurrentBox(0) has pm ask the link for the current box, and runQueued finishes
        // what the link left for after its answer.
        ASSERT_TRUE(session->requestCurrentBox(0));
        link().runQueued();
        const qint64 project =
            book.findProject(QStringLiteral("Round trip"), name, state().titleBlock.projectName[3]);
        ASSERT_NE(project, 0);
        const QList<pm::StoredBox> boxes = book.boxes(project);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].typeCode, root->enclosure().typeCode());
        EXPECT_EQ(book.contents(boxes[0].id).rows.size(), root->snapshot()->rows.size());

        // The user's registration and the first part of the project name are the session's, not
        // the box's: the records do not carry them.
        const RegistrationDetails registration = state().registration;
        const QString firstName = state().titleBlock.projectName[0];
        root->newConfiguration();
        // A new configuration must differ from the sent one, so an equal summary after reopening
        // proves the box was applied.
        ASSERT_NE(summary(*root), sentSummary);
        state().registration = registration;
        state().titleBlock.projectName[0] = firstName;
        // openInConfigurator sends the stored box back over the link.
        ASSERT_TRUE(session->openInConfigurator(boxes[0].id));
        link().runQueued();
        EXPECT_EQ(summary(*root), sentSummary);
        EXPECT_FALSE(state().PmBusy);
    }
}

TEST_F(ProjectManagerRoundTrip, AnOpenedBoxIsOfferedForReplacing)
{
    start();
    connectPm();
    // The first request stores a box while none is opened, so no question is asked.
    ASSERT_TRUE(session->requestCurrentBox(0));
    link().runQueued();
    const QList<pm::Project> projects = book.projects();
    ASSERT_EQ(projects.size(), 1);
    const qint64 box = book.boxes(projects[0].id).value(0).id;
    // Opening the box makes it the one offered for replacement on the next request.
    ASSERT_TRUE(session->openInConfigurator(box));
    link().runQueued();

    messages.yesNoCancel = QuestionAnswer::Yes;
    ASSERT_TRUE(session->requestCurrentBox(0));
    link().runQueued();
    EXPECT_EQ(messages.asked.size(), 1);
    EXPECT_EQ(book.boxes(projects[0].id).size(), 1) << "Yes replaces the opened box";

    messages.yesNoCancel = QuestionAnswer::No;
    ASSERT_TRUE(session->requestCurrentBox(0));
    link().runQueued();
    EXPECT_EQ(book.boxes(projects[0].id).size(), 2) << "No adds a box";
}

namespace {

// The configurator as the link sees it, with what it was asked and given.
struct FakeConfigurator : ProjectManagerConfigurator
{
    ConfigurationData current;
    QString quantity = QStringLiteral("1");
    bool busy = false;
    // Everything applyReceived was given, in order. Each call is accepted with true.
    QList<ConfigurationData> applied;
    QStringList problems;
    ConfigurationData currentConfiguration() override { return current; }
    QString typeCode() override { return QStringLiteral("CODE"); }
    QString passportQuantity() override { return quantity; }
    bool actionUnderWay() const override { return busy; }
    bool applyReceived(const ConfigurationData& data, const std::optional<QString>&, bool) override
    {
        applied << data;
        return true;
    }
    Answer askToReplaceBox(const QString&) override { return Answer::Yes; }
    void showStatus(int) override {}
    void showProblem(const char* label, const QString&, const QString& argument) override
    {
        // Problems are recorded as label|argument; the message text is dropped.
        problems << QLatin1String(label) + u'|' + argument;
    }
};

ConfigurationRow row(int id, int type, int parent)
{
    ConfigurationRow r;
    // A minimal row: id, type, parent id and a count of 1.
    r.values = {{wt::N_ID, id}, {wt::N_TYPE, type}, {wt::N_PARENT_ID, parent}, {wt::N_COUNT, 1}};
    return r;
}

} // namespace

TEST(ProjectManagerLinkAlone, AQuantityThatIsNotWholeIsSaidOnceAndNothingIsSent)
{
    AppState state;
    FakeConfigurator configurator;
    ProjectManagerLink link(QString(), state, configurator);
    QList<int> sentCodes;
    int lastCount = -1;
    link.sender = [&](int code, const QByteArray& text) {
        sentCodes << code;
        lastCount = pmrecords::readRecord(text).record.nCount;
        return 0;
    };
    // Each text that is not a whole number, including the empty one, is reported once and stops
    // the export before anything is sent.
    for (const char* text : {"2.5", "", "two"}) {
        configurator.problems.clear();
        configurator.quantity = QLatin1String(text);
        link.ActionAddBoxExecute();
        EXPECT_TRUE(sentCodes.isEmpty()) << text;
        EXPECT_EQ(configurator.problems,
                  QStringList{QStringLiteral("LabelPmQuantityNotWhole|") + QLatin1String(text)});
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor is back";
    }
    // Surrounding spaces are accepted: " 3 " goes out as count 3 in the last message, 10400.
    configurator.quantity = QStringLiteral(" 3 ");
    link.ActionAddBoxExecute();
    EXPECT_EQ(sentCodes.value(sentCodes.size() - 1), 10400);
    EXPECT_EQ(lastCount, 3);
}

TEST(ProjectManagerLinkAlone, RowsAddedToAnOpenConfigurationKeepTheirParentsWhenTheirIdsAreTaken)
{
    AppState state;
    FakeConfigurator configurator;
    // The current rows are enclosure 1 (type 25) and terminal 2 (type 1).
    configurator.current.rows = {row(1, 25, 0), row(2, 1, 0)};
    ProjectManagerLink link(QString(), state, configurator);
    // Without 10110 the rows are added: the sent terminal 2 clashes, its bridge 3 follows it.
    for (const ConfigurationRow& r : {row(2, 1, 0), row(3, 5, 2)})
        link.HandleCopyData(pm::Row, pmrecords::recordText(pmrecords::rowRecord(r, 1)));
    link.HandleCopyData(pm::RefreshAfterLoad, {});
    link.runQueued();
    ASSERT_EQ(configurator.applied.size(), 1);
    const QList<ConfigurationRow>& rows = configurator.applied[0].rows;
    ASSERT_EQ(rows.size(), 4);
    QList<int> ids;
    for (const ConfigurationRow& r : rows)
        ids << r.values.value(wt::N_ID).toInt();
    // The sent terminal 2 became 4, and the bridge 3 keeps its id with parent 2 rewritten to 4.
    // After the two current rows, that gives 1, 2, 4, 3.
    EXPECT_EQ(ids, (QList<int>{1, 2, 4, 3}));
    EXPECT_EQ(rows[3].values.value(wt::N_PARENT_ID).toInt(), 4) << "the bridge follows its terminal";
    // detailCount covers all four rows.
    EXPECT_EQ(configurator.applied[0].detailCount, 4);
}

TEST(ProjectManagerLinkAlone, TextsWithTheFieldSeparatorTravelWhole)
{
    TRecDrawObject r;
    ResetDrawObject(r);
    r.nType = 51;
    // Both a pipe and a backslash appear in the texts. Both fields must read back unchanged, with
    // reader error 0.
    r.strValue[1] = QStringLiteral("KIP-4 | 4-20 mA \\ Ex");
    r.strValue[4] = QStringLiteral("Иванов|Петров");
    const DrawObjectParse back = pmrecords::readRecord(pmrecords::recordText(r));
    EXPECT_EQ(back.error, 0);
    EXPECT_EQ(back.record.strValue[1], r.strValue[1]);
    EXPECT_EQ(back.record.strValue[4], r.strValue[4]);
    EXPECT_EQ(back.record.nType, 51);
}

TEST_F(ProjectManagerLinkTest, ABoxOpenedOverUnsavedChangesIsAskedAboutFirst)
{
    start();
    const ConfigurationData current = root->files().currentConfiguration();
    state().titleBlock.projectName[1] = QStringLiteral("Unsaved");
    int asked = 0;
    bool answer = false;
    // maySetConfigurationAside is asked before a received box replaces the unsaved work. Returning
    // false keeps the current configuration.
    root->maySetConfigurationAside = [&] {
        ++asked;
        return answer;
    };
    // A whole box transfer as pm sends it: the current rows under a header that names the project
    // "From pm".
    auto openBox = [&] {
        receive(pm::TransferBegins);
        receive(pm::NewConfiguration);
        TRecDrawObject h = header();
        h.strValue[0] = QStringLiteral("From pm");
        receive(pm::Header, h);
        for (const ConfigurationRow& row : current.rows)
            receive(pm::Row, pmrecords::rowRecord(row, 1));
        receive(pm::RefreshAfterLoad);
        receive(pm::TransferEnds);
    };
    openBox();
    // Asked once. The refusal keeps the unsaved name and still ends the busy state.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(state().titleBlock.projectName[1], QStringLiteral("Unsaved")) << "kept when the user keeps it";
    EXPECT_FALSE(state().PmBusy);
    answer = true;
    // With true, the received header replaces the project name.
    openBox();
    EXPECT_EQ(state().titleBlock.projectName[1], QStringLiteral("From pm"));
}
