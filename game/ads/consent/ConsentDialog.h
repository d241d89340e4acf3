#pragma once
// A consent dialog: sections with an on/off toggle, a title and a
// description, a list of privacy-policy links that open in the browser, and a
// close control. It knows nothing of what the answers are for.
//
// - When it opens, a section's toggle shows the stored answer if there is one
//   (2 on, 1 off), its initial value otherwise.
// - When the user closes it, every section's state is stored under "GDPR_"
//   followed by the section's id (2 on, 1 off) before the dialog stops being
//   visible; nothing is stored while it is open.
// - Texts are shown as given (English); the dialog lies above everything
//   else on the screen and takes every tap while it is open; the back key
//   closes it (storing the answers) before anything beneath sees the key.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace consent {

class Dialog {
  public:
    Dialog& addToggleSection(std::string id, std::string title, std::string description,
                             bool initialValue);
    Dialog& setPrivacyPolicyLinks(std::vector<std::string> urls);
    // Shows the dialog (replacing one already open); there is no close callback:
    // callers watch isVisible.
    void show(engine::Engine& engine) const;
    static bool isVisible(const engine::Engine& engine);
    // The stored answer for a section id: 0 when there is none.
    static int getConsentState(const std::string& id);

    // Names of the dialog's objects, for automation.
    static constexpr const char* kObjectName = "ConsentDialog";
    static std::string toggleName(const std::string& id) { return "ConsentDialog_toggle_" + id; }
    static constexpr const char* kCloseName = "ConsentDialog_close";

    struct Section {
        std::string id, title, description;
        bool initialValue = true;
    };

  private:
    std::vector<Section> sections_;
    std::vector<std::string> links_;
};

}  // namespace consent
