#include "words/CommonFunctions.h"

#include "platform/core/Log.h"

void CommonFunctions::myassert(bool assert, const std::string& txt) {
  if (!assert) engine::Log(txt);
}
