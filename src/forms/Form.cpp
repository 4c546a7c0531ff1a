/*
 * Runs a form's life cycle and keeps the application's record of loaded forms. Load marks the form
 * loaded before telling the host and timers and running Form_Load. Unload runs Form_Unload first,
 * then undoes those steps. FormsApp reports the program's end to the host once no loaded form and
 * no hold remain.
 */
#include "forms/Form.h"

#include <algorithm>

namespace q {

Form::Form(FormsApp& app, std::string name) : app_(app), name_(std::move(name)) { app_.registerForm(*this); }

Host& Form::host() const { return app_.host(); }

void Form::propertyChanged(const void*) {
    if (loaded_) host().formChanged(*this);
}

Control* Form::findControl(const std::string& name, int index) const {
    for (Control* c : controls_)
        if (c->name() == name && c->Index() == index) return c;
    return nullptr;
}

void Form::Load() {
    // loading_ keeps a Load called from inside Form_Load from starting again. loaded_ is set
    // first, so the form counts as loaded while Form_Load runs.
    if (loaded_ || loading_) return;
    loading_ = true;
    loaded_ = true;
    app_.loaded(*this);
    host().formLoaded(*this);
    for (Control* c : controls_)
        if (c->kind() == ControlKind::Timer) host().timerChanged(static_cast<Timer&>(*c));
    Form_Load();
    loading_ = false;
}

void Form::Show() {
    Load();
    // Form_Load may have unloaded the form again, so it is shown only if it is still loaded.
    if (loaded_) Visible = true;
}

void Form::Hide() { Visible = false; }

void Form::CenterOnScreen() {
    Host& h = host();
    // For example, a 1920-pixel screen at 15 twips per pixel is 28800 twips, so a 6000-twip form
    // gets Left 11400 plus the screen's left offset in twips.
    Left = h.ScreenLeftPixels() * h.TwipsPerPixelX() + (h.ScreenWidthPixels() * h.TwipsPerPixelX() - Width) / 2;
    Top = h.ScreenTopPixels() * h.TwipsPerPixelY() + (h.ScreenHeightPixels() * h.TwipsPerPixelY() - Height) / 2;
}

void Form::RequestClose() {
    if (!loaded_) return;
    int cancel = 0;
    // A nonzero cancel from Form_QueryUnload keeps the form loaded.
    Form_QueryUnload(cancel, vbFormControlMenu);
    if (cancel == 0) Unload();
}

void Form::Unload() {
    if (!loaded_) return;
    Form_Unload();
    if (!loaded_) return;  // unloaded again from inside its own Form_Unload
    Visible = false;
    loaded_ = false;
    loading_ = false;
    // Timers are told after loaded_ is cleared, so each now reports not running.
    for (Control* c : controls_)
        if (c->kind() == ControlKind::Timer) host().timerChanged(static_cast<Timer&>(*c));
    host().formUnloaded(*this);
    Design();
    app_.unloaded(*this);
}

Form* FormsApp::find(const std::string& name) const {
    for (Form* f : all_)
        if (f->Name() == name) return f;
    return nullptr;
}

void FormsApp::loaded(Form& f) {
    ended_ = false;
    loaded_.push_back(&f);
}

void FormsApp::unloaded(Form& f) {
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), &f), loaded_.end());
    endIfEmpty();
}

void FormsApp::released() {
    --holds_;
    endIfEmpty();
}

void FormsApp::endIfEmpty() {
    // ended_ makes the end report happen once, until a form loads again and loaded() clears it.
    if (!loaded_.empty() || ended_ || holds_ > 0) return;
    ended_ = true;
    host_.programEnded();
}

}  // namespace q
