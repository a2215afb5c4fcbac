// Guards what a drawing build reads of the catalogue: the block-field table whole, and the
// continuity plates by a code that stays a value.
#include "support/ConfiguratorFixture.h"

#include "app/DrawingSources.h"

using namespace boxcraft;

namespace {

using DrawingSources = test::RunningConfigurator;

} // namespace

TEST_F(DrawingSources, TheBlockFieldTableAndThePlatesComeFromTheCatalogue)
{
    start();
    const BlockFieldTable table = readBlockFieldTable(dm());
    const BlockField* project =
        table.LocateBlockField(QStringLiteral("STAMP_A4_H"), QStringLiteral("PROJECT_NAME"));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->x, 512);
    EXPECT_EQ(project->y, -299);
    EXPECT_EQ(project->textStyle, QStringLiteral("BOXCRAFT_ISO"));
    EXPECT_EQ(table.LocateBlockField(QStringLiteral("stamp_a4_h"), QStringLiteral("PROJECT_NAME")), nullptr)
        << "names are compared exactly";
    for (int line = 1; line <= 20; ++line)
        EXPECT_NE(table.LocateBlockField(QStringLiteral("Specification_block"),
                                         QStringLiteral("LINE_%1_NAME").arg(line)),
                  nullptr)
            << line;

    const OffshorePlateLookup plates = offshorePlateLookup(dm());
    const std::optional<OffshorePlate> plate = plates(QStringLiteral("71080125"));
    ASSERT_TRUE(plate.has_value());
    EXPECT_EQ(plate->aH, 24);
    EXPECT_EQ(plate->aW, 85);
    EXPECT_FALSE(plates(QStringLiteral("71080125' OR '1'='1")).has_value());
    EXPECT_FALSE(plates(QStringLiteral("-123456789")).has_value());
}
