#include "PropertiesPrompt.h"

#include "PropertiesWindowModel.h"

bool PropertiesPrompt::AskSetting(const Image &working, FilterProc filter, const std::string &title,
                                  const std::string &label, int32_t &setting) {
    PropertiesWindowModel model(parts_);
    if (!model.Open(working, filter, label)) return false;
    FadeEffectsWindow window(model, QString::fromStdString(title), owner_);
    if (!window.RunModal()) return false;
    setting = model.Setting();
    return true;
}
