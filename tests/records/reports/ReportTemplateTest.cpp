/*
 * Fills small HTML templates through fillTemplate and compares the result exactly, covering
 * escaping, name lookup and the repeated ROWS block. The cases share one set of values; the last
 * check empties its rows.
 */
#include "records/reports/ReportTemplate.h"

#include <gtest/gtest.h>

namespace vardelto {

using namespace Qt::StringLiterals;

// A template with its expected output; name labels the case on failure.
struct TemplateCase {
    const char* name;
    QString html;
    QString expected;
};

TEST(ReportTemplateTest, FieldsPrintAsTextAndRowsRepeat) {
    ReportValues values;
    // KAYITNOTU holds a placeholder as its value, which must print literally and not pull in
    // SOYADI.
    values.fields = {{u"ADI"_s, u"Ayşe <b>&\"x\""_s},
                     {u"SOYADI"_s, u"O'NEIL"_s},
                     {u"KAYITNOTU"_s, u"{{SOYADI}}"_s}};
    values.rows = {{{u"ADI"_s, u"A<"_s}}, {{u"ADI"_s, u"B&"_s}}};
    // Inside a row only that row's values count: SOYADI is missing there and prints empty, not as
    // O'NEIL.
    const QList<TemplateCase> cases = {
        {"escaped", u"<p>{{ADI}}</p>"_s, u"<p>Ayşe &lt;b&gt;&amp;&quot;x&quot;</p>"_s},
        {"inside an attribute", u"<a title='{{SOYADI}}' href=\"{{ADI}}\">"_s,
         u"<a title='O&#39;NEIL' href=\"Ayşe &lt;b&gt;&amp;&quot;x&quot;\">"_s},
        {"blanks and case", u"{{ soyadi }}"_s, u"O&#39;NEIL"_s},
        {"unknown name", u"[{{NOPE}}]"_s, u"[]"_s},
        {"a value is not filled again", u"{{KAYITNOTU}}"_s, u"{{SOYADI}}"_s},
        {"rows", u"<t>{{#ROWS}}[{{ADI}}]{{/ROWS}}</t>"_s, u"<t>[A&lt;][B&amp;]</t>"_s},
        {"rows beside fields", u"{{SOYADI}}{{#rows}}{{ADI}}{{/rows}}{{SOYADI}}"_s,
         u"O&#39;NEILA&lt;B&amp;O&#39;NEIL"_s},
        {"a field missing in the row", u"{{#ROWS}}[{{SOYADI}}]{{/ROWS}}"_s, u"[][]"_s},
        {"an open block stays text", u"{{#ROWS}}{{ADI}}"_s,
         u"{{#ROWS}}Ayşe &lt;b&gt;&amp;&quot;x&quot;"_s},
    };
    for (const TemplateCase& c : cases)
        EXPECT_EQ(fillTemplate(c.html, values), c.expected) << c.name;

    // Without rows the whole block vanishes, brackets included.
    values.rows.clear();
    EXPECT_EQ(fillTemplate(u"<t>{{#ROWS}}[{{ADI}}]{{/ROWS}}</t>"_s, values), u"<t></t>"_s);
}

} // namespace vardelto
