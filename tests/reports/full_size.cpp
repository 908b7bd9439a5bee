/*
 * Wraps a sample's rows in a row source that gives each printed value the widest form it can take,
 * so layouts can be checked at their worst case. FullSizeRows reads through to the wrapped source.
 * Text fields listed in kTextSizes become fullText of their size, and number fields go through
 * widestNumber. Detail rows are wrapped the same way, on first use. fullSizeSample builds an
 * ordinary sample, points its report at that view and fills the heading with full-length texts.
 * routePoints builds the point rows of a route of any length for forms and plans.
 */
#include "fixtures.h"

#include <QRegularExpression>

#include <map>

namespace fixtures {

using rd::reports::RowSource;

namespace {

// Sizes of the text fields of the competition tables that reports print.
const std::map<QString, int> kTextSizes = {
    {"Jmeno", 40},
    {"AK", 16},
    {"Typ", 8},
    {"Imatr", 8},
    {"Mi", 5},
    {"Misto", 5},
    {"ZadanaVyskaMinPrint", 20},
    {"ZadanaVyskaMaxPrint", 20},
};

// The widest value a number field takes in a competition; fields that steer
// what prints (place types, flags, team positions) keep their values.
QVariant widestNumber(const QString& field, const QVariant& value)
{
    // The tests run in order, and a field matching several patterns takes the first. TrbCelk
    // matches both total and penalty, and it gets 99999 because total is tested first. STrbLnd1
    // matches oneLanding before penalty, so it gets 999.
    static const QRegularExpression oneLanding(QStringLiteral(R"(^(E\dLnd[12]|S?TrbLnd.*)$)"));
    static const QRegularExpression total(QStringLiteral(R"(^(TrbCelk|SumTrb|SumTrbTeam|SLnd|E\dTrb)$)"));
    static const QRegularExpression penalty(QStringLiteral(R"(^(S?Trb.*|E\dLnd)$)"));
    static const QRegularExpression time(QStringLiteral(R"(^Cas(St|Prip|V|A|NaUs|NaCPZero|DoLnd)$)"));
    if (QStringList{"Umist", "PorSt", "PocetZav", "Skup", "Skp"}.contains(field))
        return 99;
    if (field == u"PVR")
        return 999;
    if (oneLanding.match(field).hasMatch())
        return 999;
    if (total.match(field).hasMatch())
        return 99999;
    if (penalty.match(field).hasMatch())
        return 9999;
    // Only positive times are widened. A zero time stays zero, so a point the fixture leaves
    // without a time still prints that way.
    if (time.match(field).hasMatch())
        return value.toDouble() > 0 ? QVariant(86398.0 / 86400.0) : value; // 23:59:58
    // A value of 0, or of 99999 and above, is kept as it is. Any other positive value becomes
    // 99998.
    if (QStringList{"VyskaTP", "ZadanaVyskaMin", "ZadanaVyskaMax"}.contains(field))
        return value.toInt() > 0 && value.toInt() < 99999 ? QVariant(99998) : value;
    if (field == u"TR")
        return 999.9;
    if (field == u"Dekl")
        return -99;
    if (field == u"RychlVetru")
        return value.toInt() > 0 ? QVariant(99) : value;
    return value;
}

// Rows as another source has them, each printed value at its widest.
class FullSizeRows : public RowSource {
public:
    explicit FullSizeRows(const RowSource& rows) : rows_(rows) {}

    int rowCount() const override { return rows_.rowCount(); }
    QVariant value(int row, const QString& field) const override
    {
        const QVariant v = rows_.value(row, field);
        // An invalid value means the wrapped source has no such field. Returning it unchanged
        // keeps a missing field missing instead of inventing a value for it.
        if (!v.isValid())
            return v;
        if (auto size = kTextSizes.find(field); size != kTextSizes.end())
            return fullText(size->second);
        return widestNumber(field, v);
    }
    const RowSource* detailRows(int row) const override
    {
        const RowSource* d = rows_.detailRows(row);
        if (!d)
            return nullptr;
        // Wrappers are cached per row for the object's lifetime, so the returned pointer stays
        // valid and repeated calls return the same object. The map is mutable because this method
        // is const.
        auto& wrapped = details_[row];
        if (!wrapped)
            wrapped = std::make_unique<FullSizeRows>(*d);
        return wrapped.get();
    }

private:
    // This is held by reference, so the wrapped source must outlive the view. Sample declares rows
    // before view, so view is destroyed first.
    const RowSource& rows_;
    mutable std::map<int, std::unique_ptr<FullSizeRows>> details_;
};

} // namespace

QString fullText(int size)
{
    // Short fields are one word; longer ones words of seven letters, as a
    // name or a title has them.
    const QString word = QString::fromUtf8("ŽWŽWŽWŽ");
    QString out;
    // For size 20, seven-letter words joined by spaces reach 23 characters and are cut to 20. For
    // a size of 8 or less no spaces are added, so size 8 gives the word and one more letter of the
    // next copy.
    while (out.size() < size) {
        if (size > 8 && !out.isEmpty())
            out += QLatin1Char(' ');
        out += word;
    }
    out.truncate(size);
    // For size 16 the cut falls just after a space ("ŽWŽWŽWŽ ŽWŽWŽWŽ "). The trailing blank
    // becomes W so the field stays full to its last character.
    if (out.endsWith(QLatin1Char(' ')))
        out.back() = QLatin1Char('W');
    return out;
}

Sample fullSizeSample(const QString& layoutName, int crews, rd::reports::layouts::CrewPainter crewPicture)
{
    Sample s = sample(layoutName, crews, std::move(crewPicture));
    // The view reads s.rows live. Tests that call setDetail on s.rows after this still see their
    // new rows widened.
    s.view = std::make_unique<FullSizeRows>(*s.rows);
    s.report.setRows(s.view.get());
    CommonHeading h = heading(QStringLiteral("Preliminary results: Air BP Tophy - Low Time Crew."));
    h.name1 = fullText(60);
    h.name2 = fullText(60);
    h.judge = h.director = h.jury = fullText(40);
    h.judgeCaption = h.directorCaption = h.juryCaption = fullText(20);
    // This replaces the heading that sample already set, with every part at full length.
    fillCommonHeading(s.report, h);
    s.report.setVariable("pJmLet", fullText(20));
    return s;
}

std::vector<QVariantMap> routePoints(int n, double takeOff)
{
    std::vector<QVariantMap> points;
    for (int i = 0; i < n; ++i) {
        const bool first = i < 2, last = i >= n - 2;
        // Types are chosen by index: rows 0–1 get 1, row 2 gets 2, the last two rows get 8, the
        // row before them gets 5, and the rest get 4. For n = 6 that gives 1, 1, 2, 5, 8, 8.
        const int type = first ? 1 : i == 2 ? 2 : last ? 8 : i == n - 3 ? 5 : 4;
        const int leg = std::max(0, i - 2);
        // Rows fall three minutes apart, starting at 8 minutes, as fractions of a day: row 0 is at
        // 8/1440 and row 2 at 14/1440. Each CasA lies two seconds after its CasV.
        const double t = (8 + 3 * i) / 1440.0;
        points.push_back({{"CisUs", leg},
                          {"CisMi", type},
                          {"Mi", type == 4 ? QStringLiteral("TP %1").arg(leg, 2, 10, QLatin1Char('0'))
                                           : QStringList{"", "T/O", "SP", "", "", "FP", "", "", "LND"}[type]},
                          {"Pl", true},
                          {"AzimBr", 10 * (i % 36)},
                          {"TR", 95.5},
                          {"VyskaTP", 1200},
                          {"ZadanaVyskaMin", 500},
                          {"ZadanaVyskaMax", 2500},
                          {"CasNaUs", 3 / 1440.0},
                          {"CasNaCPZero", t},
                          {"CasV", takeOff + t},
                          {"CasA", takeOff + t + 2 / 86400.0},
                          {"CasSt", takeOff},
                          {"TrbTP", 3},
                          {"TrbKr", 0},
                          {"TrbVyskaMin", 0},
                          {"TrbVyskaMax", 0}});
    }
    return points;
}

} // namespace fixtures
