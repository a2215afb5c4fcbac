// Guards the configuration file fuzz target's property on the inputs kept for it: its seeds
// (fuzz/corpus/configuration_file) and every input it broke on
// (tests/configuration/fuzz-regressions/configuration_file), fed without the fuzzer.
#include "ConfigurationFileChecks.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ConfigurationFuzzRegression, EveryKeptInputIsHandled)
{
    QStringList inputs;
    for (const QString& folder : {QStringLiteral(BOXCRAFT_FUZZ_CORPUS "/configuration_file"),
                                  QStringLiteral(BOXCRAFT_CONFIGURATION_FUZZ_REGRESSIONS)}) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            inputs << dir.filePath(name);
    }
    // The seeds are always there: none found means the folders moved, not that all is well.
    ASSERT_FALSE(inputs.isEmpty());
    for (const QString& path : inputs) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        const char* broken = boxcraft::fuzz::checkConfigurationFile(QByteArrayView(bytes));
        EXPECT_EQ(broken, nullptr) << path.toStdString() << ": " << broken;
    }
}
