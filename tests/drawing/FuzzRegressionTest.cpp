// Guards the fuzz targets' properties on the inputs kept for them: the seeds of fuzz/corpus and
// every input a fuzzer broke on (tests/drawing/fuzz-regressions), fed without the fuzzer.
#include "FuzzChecks.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The kept inputs of one target: its seeds and its regressions.
QStringList inputsOf(const QString& target)
{
    QStringList paths;
    for (const QString& folder :
         {QStringLiteral(BOXCRAFT_FUZZ_CORPUS), QStringLiteral(BOXCRAFT_FUZZ_REGRESSIONS)}) {
        const QDir dir(folder + u'/' + target);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            paths.append(dir.filePath(name));
    }
    return paths;
}

void expectEveryInputHandled(const QString& target, const char* (*check)(QByteArrayView))
{
    const QStringList inputs = inputsOf(target);
    // The seeds are always there: none found means the folders moved, not that all is well.
    ASSERT_FALSE(inputs.isEmpty()) << target.toStdString();
    for (const QString& path : inputs) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        const char* broken = check(QByteArrayView(bytes));
        EXPECT_EQ(broken, nullptr) << path.toStdString() << ": " << broken;
    }
}

} // namespace

TEST(FuzzRegressionTest, DrawObjectTexts)
{
    expectEveryInputHandled(QStringLiteral("draw_object_text"), &boxcraft::fuzz::checkDrawObjectText);
}

TEST(FuzzRegressionTest, LinkFrames)
{
    expectEveryInputHandled(QStringLiteral("link_frames"), &boxcraft::fuzz::checkLinkFrames);
}

TEST(FuzzRegressionTest, DxfFiles)
{
    expectEveryInputHandled(QStringLiteral("dxf"), &boxcraft::fuzz::checkDxf);
}
