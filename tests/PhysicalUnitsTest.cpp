// SPDX-License-Identifier: GPL-3.0-or-later
// The physical scale: the electron's factors, and tavon-batch's tables in physical units as the
// box units' tables times those factors, bit for bit.
#include "BatchProcess.h"

#include "sim/UnitScale.h"
#include "sim/Units.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the unit factors by themselves, then runs the batch program twice with the same options,
// once in box units and once in physical ones. Both outputs are parsed as CSV and compared cell by
// cell. Columns with a unit must gain a suffix and equal the box value times the factor exactly;
// the others must keep their text. The expected factors come from the same UnitScale type that the
// first tests check against known constants.
UnitScale Physical(double boxLength = kDefaultBoxLength)
{
    return {UnitSystem::Physical, boxLength};
}

TEST(UnitScaleTest, BoxUnitsChangeNothing)
{
    const UnitScale box;
    EXPECT_EQ(box.LengthFactor(), 1.0);
    EXPECT_EQ(box.EnergyFactor(), 1.0);
    EXPECT_EQ(box.TimeFactor(), 1.0);
    EXPECT_STREQ(box.TimeSuffix(), "");
}

TEST(UnitScaleTest, FactorsAreAnElectronsInABox)
{
    const UnitScale nanometre = Physical();
    EXPECT_DOUBLE_EQ(nanometre.LengthFactor(), 1.0);
    // hbar^2 / 2 m_e = 3.80998 eV A^2, the textbook's value: the raw energy unit at 1 nm.
    EXPECT_NEAR(nanometre.EnergyFactor() / kEnergyUnit / 0.0380998, 1.0, 1e-6);
    // The raw units of energy and time multiply to hbar = 0.6582119569 eV fs.
    EXPECT_NEAR(nanometre.EnergyFactor() / kEnergyUnit * nanometre.TimeFactor() / 0.6582119569, 1.0,
                1e-9);

    // A box ten times as long: lengths x10, energies /100, times x100.
    const UnitScale ten = Physical(1e-8);
    // Relative tolerances of 1e-14 allow a few roundings, since the factors are computed
    // separately for each box length.
    EXPECT_NEAR(ten.LengthFactor(), 10.0, 1e-14);
    EXPECT_NEAR(ten.EnergyFactor() * 100.0 / nanometre.EnergyFactor(), 1.0, 1e-14);
    EXPECT_NEAR(ten.TimeFactor() / 100.0 / nanometre.TimeFactor(), 1.0, 1e-14);
}

// A CSV table: its header's names and its rows' numbers.
struct Table
{
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;
};

// getline yields nothing after a final comma, so that empty last field is added by hand: "a,b,"
// gives three fields, not two. An empty line gives none. Quoted commas are not handled.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');)
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

// The first line is taken as the header whatever it holds, and each later line becomes a row, a
// blank one a row without fields.
Table ReadTable(const std::string& text)
{
    Table table;
    std::stringstream stream(text);
    std::string line;
    std::getline(stream, line);
    table.names = Fields(line);
    while (std::getline(stream, line))
        table.rows.push_back(Fields(line));
    return table;
}

struct UnitsCase
{
    const char* what;
    std::vector<std::string> options;
    // Each column with a unit: its box name and which factor it takes.
    std::map<std::string, char> scaled;  // 'x' length, 'E' energy, 't' time
};

TEST(PhysicalUnitsCommandTest, ColumnsAreTheBoxColumnsTimesTheFactors)
{
    // A column missing from a case's map is expected to be the same in both runs. If the program
    // does scale it, the comparison of names fails on the suffix.
    const std::vector<UnitsCase> cases = {
        {"series",
         {"--potential", "barrier", "--points", "1500", "--absorb", "0.1", "--steps", "400",
          "--series", "-", "--every", "100"},
         {{"t", 't'}, {"x_mean", 'x'}, {"energy", 'E'}}},
        {"state",
         {"--potential", "oscillator", "--points", "400", "--steps", "50", "--csv", "-"},
         {{"x", 'x'}, {"potential", 'E'}}},
        {"levels",
         {"--potential", "oscillator", "--points", "400", "--levels", "5"},
         {{"energy", 'E'}}},
        {"states",
         {"--potential", "oscillator", "--points", "400", "--states", "2", "-"},
         {{"x", 'x'}}},
        {"sweep",
         {"--potential", "barrier", "--points", "1500", "--steps", "100", "--sweep",
          "strength=0.5:1:0.5", "--jobs", "1"},
         {{"t", 't'}, {"x_mean", 'x'}, {"energy", 'E'}}},
    };
    // The order must match the indices chosen below: 0 for length, 1 for energy, 2 for time.
    const char* suffix[] = {"_nm", "_eV", "_fs"};
    // At 1e-9 the length factor is 1, so only the second box, with a factor of about 35, shows
    // that lengths are really scaled.
    for (const double boxLength : {1e-9, 3.5e-8}) {
        const UnitScale units = Physical(boxLength);
        const std::map<char, double> factor = {
            {'x', units.LengthFactor()}, {'E', units.EnergyFactor()}, {'t', units.TimeFactor()}};
        for (const UnitsCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at L = " + std::to_string(boxLength));
            const Table box = ReadTable(RunBatch(c.options));
            std::vector<std::string> options = c.options;
            // The option's text must read back as the same double as boxLength, or the exact
            // comparisons fail. A third length in the loop needs its own text here.
            options.insert(options.end(), {"--units", "physical", "--box-length",
                                           boxLength == 1e-9 ? "1e-9" : "3.5e-8"});
            const Table physical = ReadTable(RunBatch(options));
            // These assertions leave the test on failure, which keeps the indexing below within
            // the physical table. The check for rows stops an empty table from passing with
            // nothing compared.
            ASSERT_EQ(physical.names.size(), box.names.size());
            ASSERT_EQ(physical.rows.size(), box.rows.size());
            ASSERT_FALSE(box.rows.empty());
            for (std::size_t column = 0; column < box.names.size(); ++column) {
                const auto scaled = c.scaled.find(box.names[column]);
                const bool hasUnit = scaled != c.scaled.end();
                const std::string unit = !hasUnit ? ""
                                                  : suffix[scaled->second == 'x'   ? 0
                                                           : scaled->second == 'E' ? 1
                                                                                   : 2];
                EXPECT_EQ(physical.names[column], box.names[column] + unit);
                for (std::size_t row = 0; row < box.rows.size(); ++row) {
                    const std::string& boxText = box.rows[row][column];
                    const std::string& physicalText = physical.rows[row][column];
                    // Columns without a unit are compared as text, so even their formatting must
                    // agree. An empty cell holds no number to scale and must stay empty.
                    if (!hasUnit || boxText.empty()) {
                        EXPECT_EQ(physicalText, boxText) << box.names[column];
                        continue;
                    }
                    // One rounding: the shown value is the program's times the factor.
                    EXPECT_EQ(std::strtod(physicalText.c_str(), nullptr),
                              std::strtod(boxText.c_str(), nullptr) * factor.at(scaled->second))
                        << box.names[column] << " row " << row;
                }
            }
        }
    }
}

TEST(PhysicalUnitsCommandTest, MeasurementsNameTheirUnits)
{
    for (const char* quantity : {"position", "energy"}) {
        // Both runs get the same seed, because their measured values are compared with each other
        // directly.
        const std::vector<std::string> options = {
            "--potential",       "oscillator", "--points", "400",    "--initial",
            "superposition:0,1", "--measure",  quantity,   "--seed", "7"};
        const Table box = ReadTable(RunBatch(options));
        std::vector<std::string> physical = options;
        physical.insert(physical.end(), {"--units", "physical"});
        const Table shown = ReadTable(RunBatch(physical));
        // A measurement prints a single row under the header: the quantity's name, its value and
        // one more field.
        ASSERT_EQ(box.rows.size(), 1u);
        ASSERT_EQ(shown.rows.size(), 1u);
        const bool position = std::string(quantity) == "position";
        // Here the unit is attached to the name inside the row, not to a column's header.
        EXPECT_EQ(shown.rows[0][0], std::string(quantity) + (position ? "_nm" : "_eV"));
        // No box length is passed to the program, so the factor has to come from the default one
        // that Physical() uses.
        const double factor = position ? Physical().LengthFactor() : Physical().EnergyFactor();
        EXPECT_EQ(std::strtod(shown.rows[0][1].c_str(), nullptr),
                  std::strtod(box.rows[0][1].c_str(), nullptr) * factor);
        // The third field takes no factor and must be the same text in both runs.
        EXPECT_EQ(shown.rows[0][2], box.rows[0][2]);
    }
}

}  // namespace
