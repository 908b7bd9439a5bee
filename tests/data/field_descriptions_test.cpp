// Every field says what it holds; the grids show it as the column's tooltip.
#include "data/schemas.h"
#include "data/table_fields.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rd;

namespace {

// Collects the five single tables plus one crew schema and one detail schema per route, which is 5
// + 2 × kRouteCount schemas in all.
std::vector<const TableSchema*> allSchemas()
{
    std::vector<const TableSchema*> schemas{&crewSchema(), &courseSchema(), &windSchema(), &resultSchema(),
                                            &startOrderSchema()};
    for (int route = 1; route <= kRouteCount; ++route) {
        schemas.push_back(&routeCrewSchema(route));
        schemas.push_back(&routeDetailSchema(route));
    }
    return schemas;
}

} // namespace

TEST(FieldDescriptions, EveryFieldOfEveryTableIsDescribed)
{
    for (const TableSchema* schema : allSchemas())
        for (const FieldDef& field : schema->fields) {
            // Names the table and field in any failure below, since the loops alone would not say
            // which one failed.
            SCOPED_TRACE((schema->name + QLatin1Char('.') + field.name).toStdString());
            EXPECT_FALSE(field.description.trimmed().isEmpty());
            // A description is more than the field's own name.
            EXPECT_NE(field.description, field.name);
        }
}

TEST(FieldDescriptions, TheFieldsOfASeriesTellWhichLandingTheyBelongTo)
{
    const TableSchema& crews = routeCrewSchema(1);
    // The first index of a series field is the landing, and its number leads the description.
    EXPECT_EQ(crews.def(&cdsE::TrbLnd(1, 6)).description, QStringLiteral("landing 1, penalty: abnormal landing"));
    EXPECT_EQ(crews.def(&cdsE::TrbLndB(2, 3)).description,
              QStringLiteral("landing 2, fault found: go-around without touching the ground"));
}

TEST(FieldDescriptions, SpareFieldsThatHoldSomethingSayWhat)
{
    // Each spare field is given by the address of its descriptor. used tells whether it now holds
    // something and therefore needs a real description.
    struct Spare {
        const TableSchema& schema;
        const void* field;
        bool used;
    };
    const Spare spares[] = {
        {crewSchema(), &cdsJm::CrewId, true},
        {crewSchema(), &cdsJm::WithdrawnRoutes, true},
        {crewSchema(), &cdsJm::Int2, false},
        {windSchema(), &cdsVitr::B1, true},
        {windSchema(), &cdsVitr::B2, false},
        {routeCrewSchema(2), &cdsE::CrewId, true},
        {routeCrewSchema(2), &cdsE::Sml1, false},
        {routeDetailSchema(3), &cdsED::EvalKr, true},
        {routeDetailSchema(3), &cdsED::EvalVyskaMin, true},
        {routeDetailSchema(3), &cdsED::EvalVyskaMax, true},
        {routeDetailSchema(3), &cdsED::Overrides, true},
        {routeDetailSchema(3), &cdsED::B1, false},
        {courseSchema(), &cdsTrat::Str2, false},
    };
    for (const Spare& spare : spares) {
        const FieldDef& field = spare.schema.def(spare.field);
        SCOPED_TRACE((spare.schema.name + QLatin1Char('.') + field.name).toStdString());
        // A spare in use must describe its content, and an idle one must carry exactly
        // kUnusedSpare; either mistake fails.
        if (spare.used)
            EXPECT_NE(field.description, QLatin1String(kUnusedSpare));
        else
            EXPECT_EQ(field.description, QLatin1String(kUnusedSpare));
    }
}
