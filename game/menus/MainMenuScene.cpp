#include "menus/MainMenuScene.h"

eng::RefPtr<eng::Scene> MainMenuScene::scene() {
    auto s = eng::Scene::create();
    if (auto layer = create()) s->addChild(layer);
    return s;
}

eng::RefPtr<MainMenuScene> MainMenuScene::create() {
    eng::RefPtr<MainMenuScene> layer(new MainMenuScene());
    if (!layer->init()) return nullptr;
    return layer;
}

MainMenuScene::~MainMenuScene() = default;

bool MainMenuScene::init() {
    if (!eng::Layer::init()) return false;
    return true;
}

void MainMenuScene::onEnterTransitionDidFinish() { eng::Layer::onEnterTransitionDidFinish(); }
void MainMenuScene::createMenu() {}
void MainMenuScene::createSoundsMenu() {}
void MainMenuScene::animateParticles() {}
void MainMenuScene::buttonClick(eng::Node*) {}
