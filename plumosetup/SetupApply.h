#pragma once

#include <QString>

#include <functional>

class CClientMgr;
class CSetupParser;

// The question asked when a page is left: send the edited image, or fetch the recorder's again so
// unsent edits are dropped.
namespace SetupApply {
enum class Outcome { Sent, Reloaded };

// The question in the editor's language; empty for a language the editor does not know.
QString questionText(int language);

// `changeSeen`: a page reported an edit since the last question. `askYes` shows the question and
// returns true for Yes; it is called only when there is something to ask.
Outcome apply(bool changeSeen, int language, const std::function<bool(const QString&)>& askYes,
              CSetupParser& parser, CClientMgr& client);
}
