// The project manager's link: a configuration of 500 working rows sent to pm (started as the
// program starts it, over the link) and stored in its book; a stored box of 500 rows opened in
// boxcraft, applied and settled (pm's session and book in-process, as the tests use them).
#include "bench/BenchProgram.h"

#include "PmSession.h"
#include "ProjectBook.h"
#include "documents/pmlink/ProjectManagerLink.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace boxcraft;

namespace {

bench::Program& program()
{
    static bench::Program p(QStringLiteral(BOXCRAFT_SAMPLE_CATALOGUE), 500);
    return p;
}

void BM_SendBoxToPm(benchmark::State& st)
{
    bench::Program& p = program();
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QFile::copy(QStringLiteral(BOXCRAFT_PM), p.dir.filePath(QStringLiteral("pm")));
    ProjectManagerLink& link = p.root->projectManager();
    link.start();
    if (!link.running()) {
        st.SkipWithError("pm did not start");
        return;
    }
    const int rows = int(p.root->files().currentConfiguration().rows.size());
    for (auto _ : st)
        link.ActionAddBoxExecute();
    link.close();
    pm::ProjectBook book;
    book.open(data.path() + QStringLiteral("/VexoConfigurator/pm/projects.sqlite"));
    const QList<pm::Project> projects = book.projects();
    if (projects.size() != 1 || book.boxes(projects[0].id).size() != int(st.iterations()) ||
        book.contents(book.boxes(projects[0].id).value(0).id).rows.size() != rows)
        st.SkipWithError("not every box was stored whole");
    st.counters["rows"] = rows;
}
BENCHMARK(BM_SendBoxToPm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenStoredBox(benchmark::State& st)
{
    bench::Program& p = program();
    QTemporaryDir data;
    pm::ProjectBook book;
    book.open(data.filePath(QStringLiteral("projects.sqlite")));
    pm::PmSession session(book);
    ProjectManagerLink& link = p.root->projectManager();
    link.sender = [&session](int code, const QByteArray& text) { return session.handle(code, text); };
    session.sender = [&link](int code, const QByteArray& text) { return link.HandleCopyData(code, text); };
    session.requestCurrentBox(0);
    link.runQueued();
    const QList<pm::Project> projects = book.projects();
    const qint64 box = projects.isEmpty() ? 0 : book.boxes(projects[0].id).value(0).id;
    const int rows = box ? int(book.contents(box).rows.size()) : 0;
    if (rows < 500) {
        st.SkipWithError("the box was not stored");
        return;
    }
    for (auto _ : st) {
        session.openInConfigurator(box);
        link.runQueued();
        // What is read again once control is back in the event loop belongs to the open.
        QCoreApplication::processEvents();
    }
    link.sender = nullptr;
    st.counters["rows"] = rows;
}
BENCHMARK(BM_OpenStoredBox)->Unit(benchmark::kMillisecond);

} // namespace
