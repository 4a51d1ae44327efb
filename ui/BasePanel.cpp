#include "ui/BasePanel.h"

void BasePanel::Destroy() {
    Close();
    eng::GameObject::Destroy(gameObject());
}

void BasePanel::Show() {
    gameObject()->SetActive(true);
}

void BasePanel::Hide() {
    gameObject()->SetActive(false);
}
