#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/state/MainMenuBoard.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class V_SoundManager;

// The main menu's controller on the menu scene's main camera. It owns every panel, button and
// text of the menu as references the scene builder sets, plus the menu's selection state; the
// scene binds the buttons to the handlers below. A new controller exists after every load of
// the menu scene, and MainMenuInformation builds the menu once per entry.
class A_MainMenuInformation : public engine::Component, public MainMenuBoard {
public:
    using Labels = std::array<engine::Text*, 30>;  // by label slot 1 to 29; null slots are skipped

    // Menu build, once per entry: labels, second-language layout, fade-in, title, options,
    // points, areas, music, the class grid, and the hand-over to a waiting run snapshot.
    void MainMenuInformation();
    // Press feedback: "UI" 1, the button at 0.95 for 0.2 s of real time.
    engine::Routine ButtonClickEffect(engine::Transform* Button);
    engine::Routine Fade_IN();
    engine::Routine Play_TitleImgFront();
    engine::Routine Play_TitleImgBack();

    // Class selection.
    void Create_Class();
    void Select_Class(int PSelectClassID);
    void ButtonClick_StartGame();
    void Button_Class_OUT();
    // Mastered: practice above 99. Ids outside 41..100 are never mastered.
    static bool IsClassMastered(int classID);

    // Area selection and battle start.
    // Works out Game_AreaMaxNum from the journal progress (and Game_AreaID 1 when it is 0).
    static void Area_Unlock();
    void Area_Information(int PAreaID);
    void Button_FieldArea_IN();
    void Button_FieldArea_OUT();
    void Button_AreaMoveL();
    void Button_AreaMoveR();
    void Button_AreaStart();
    void Button_AreaSpecialSheet_Start();
    void Button_AreaSpecialSheet_OUT();
    // Points of a snapshot written at the unit's death, from its reward slots.
    static int AutoSaveSettlementPoints();
    void AutoSave_Check();
    void Button_AutoSave_IN();
    void Button_AutoSave_OUT();
    void Button_AutoSave_Restore_OUT();
    void Refresh_PointTexts();

    // Options; every value button saves at once, a language change restarts the loading.
    void Button_Option_IN();
    void Button_Option_OUT();
    void Button_Language_Korea() { Change_Language(1); }
    void Button_Language_English() { Change_Language(2); }
    void Button_SoundON();
    void Button_SoundOFF();
    void Button_JoyStickSizeA();
    void Button_JoyStickSizeB();
    void Button_JoyStickSizeC();
    void Button_JoyStickFixON();
    void Button_JoyStickFixOFF();
    void Button_JoyStickLocationA();
    void Button_JoyStickLocationB();
    void Button_JoyStickLocationC();
    void Show_LanguageOption();
    void Show_SoundOption();
    void Show_JoyStickFixOption();
    void Show_JoyStickLocationOption();
    void Show_JoyStickSizeOption();

    // Research: levels bought for points give research points, spent on and taken back from
    // the 24 nodes. Unspent points plus node levels always equal the levels bought.
    void Research_Information();
    // Brings a damaged file back to that balance by refunding, never by granting; true when it
    // changed anything.
    static bool Research_Repair();
    void Button_Research(int Button_Tagint);
    void Button_ResearchBackGround();
    void Button_Research_Select();
    void Button_Research_Cancel();
    void Button_Research_IN();
    void Button_Research_OUT();
    void Button_ResearchPurchase_IN();
    void Button_ResearchPurchase_Select();
    void Button_ResearchPurchase_OUT();

    // Experiments: bought once, one owned experiment applied.
    void Experiment_Information();
    // An applied id outside 1..5, or one not owned, falls back to experiment 1; true when changed.
    static bool Experiment_Repair();
    void Button_Experiment(int Button_Tagint);
    void Button_Experiment_Sale();
    void Button_Experiment_Select();
    void Button_FieldExperiment_IN();
    void Button_FieldExperiment_OUT();
    engine::Routine Play_Experiment();

    // Journal.
    void Journal_Information(int JournalNum);
    void Button_JournalShow(engine::GameObject* PObjJournal, int PJournalID);
    void Button_JournalShow_OUT();
    void Button_FieldJournal_IN();
    void Button_FieldJournal_OUT();
    void Button_JournalASelect();
    void Button_JournalBSelect();

    // Encyclopedia.
    void Book_Information();
    void BookInf(int PJournalID);
    void Button_BookItem();
    void Button_BookAbility();
    void Button_BookMagic();
    void Button_BookArtifact();
    void Button_Book_IN();
    void Button_Book_OUT();
    // The artifact page's entries: codex artifacts by grade as ids, then the same as negative ids.
    static std::vector<int> BookArtifactList();
    // A page's content height and overflow for `rows` rows, rounded as the layout needs.
    struct BookPageSize {
        int height;
        int overflow;
    };
    static BookPageSize BookItemPageSize(int rows);
    static BookPageSize BookCardPageSize(int rows);

    // Back key, exit dialog and rank panel.
    void Update() override;
    void BackKey();
    void Button_GameExit_IN();
    void Button_GameExit_OUT();
    void Button_GameExit_ON();
    void Button_Exit();
    void Button_FieldRank_IN();
    void Button_FieldRank_OUT();

    // First-run intro.
    void Start_Intro();
    void ButtonClick_Intro();
    engine::Routine Play_IntroA();
    engine::Routine Play_IntroB();
    engine::Routine Play_IntroC();
    engine::Routine Play_IntroEnd();

    // Scene references.
    engine::GameObject* Obj_MainCamera = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::AudioSource* Audio_BGM = nullptr;
    engine::AudioSource* Audio_Effect = nullptr;
    engine::AudioSource* Audio_EffectLoop = nullptr;
    engine::GameObject* Obj_Fade = nullptr;
    engine::Image* Img_Fade = nullptr;
    engine::Image* Img_TitleBack = nullptr;
    engine::Image* Img_TitleFront = nullptr;

    Labels Array_TextLanguage_MainMenu{};
    Labels Array_TextLanguage_AutoSave{};
    Labels Array_TextLanguage_Class{};
    Labels Array_TextLanguage_Area{};
    Labels Array_TextLanguage_Research{};
    Labels Array_TextLanguage_Expleriment{};
    Labels Array_TextLanguage_Option{};
    Labels Array_TextLanguage_GoogleCloud{};
    Labels Array_TextLanguage_Book{};
    Labels Array_TextLanguage_Journal{};
    Labels Array_TextLanguage_Exit{};

    // Main screen buttons.
    engine::GameObject* Obj_ButtonFieldClass_IN = nullptr;
    engine::GameObject* Obj_ButtonFieldResearch_IN = nullptr;
    engine::GameObject* Obj_ButtonFieldExperiment_IN = nullptr;
    engine::GameObject* Obj_ButtonFieldOption_IN = nullptr;
    engine::GameObject* Obj_ButtonBook_IN = nullptr;
    engine::GameObject* Obj_ButtonFieldJournal_IN = nullptr;
    engine::GameObject* Obj_ButtonFieldRank_IN = nullptr;
    engine::Text* Text_Point = nullptr;
    engine::Text* Text_Point_ResearchPurchase = nullptr;
    engine::Text* Text_Point_Experiment = nullptr;
    engine::Text* Text_Point_AreaSpecialSheet = nullptr;

    // Class panel.
    engine::GameObject* Obj_FieldClass = nullptr;
    engine::GameObject* Obj_ButtonFieldClass_OUT = nullptr;
    engine::Prefab Obj_ClassSheet;
    engine::GameObject* Obj_ButtonFieldArea_IN = nullptr;
    engine::Text* Text_ClassName = nullptr;
    engine::Text* Text_ClassPractice = nullptr;
    engine::Text* Text_ClassEffect = nullptr;
    engine::Text* Text_BattleStart = nullptr;
    // The class cards in build order: List_ObjClassSheet (MainMenuBoard).

    // Area panel and the area-6 sheet.
    engine::GameObject* Obj_FieldArea = nullptr;
    engine::GameObject* Obj_ButtonFieldArea_OUT = nullptr;
    engine::GameObject* Obj_ButtonAreaStart = nullptr;
    engine::GameObject* Obj_ButtonAreaMoveL = nullptr;
    engine::GameObject* Obj_ButtonAreaMoveR = nullptr;
    engine::GameObject* Obj_AreaBestScore = nullptr;
    engine::Text* Text_AreaName = nullptr;
    engine::Text* Text_AreaBestScore = nullptr;
    engine::Text* Text_AreaExplain = nullptr;
    engine::Text* Text_AreaProgressBar01 = nullptr;
    engine::Text* Text_AreaProgressBar02 = nullptr;
    engine::Text* Text_AreaProgressBar03 = nullptr;
    engine::Image* Img_AreaProgressBar_A = nullptr;
    engine::Image* Img_AreaProgressBar_B = nullptr;
    engine::Text* Text_AreaPointBonus = nullptr;
    engine::Text* Text_AreaEffect = nullptr;
    engine::Image* Img_AreaPortrait = nullptr;
    engine::GameObject* Obj_FieldAreaSpecialSheet = nullptr;
    engine::GameObject* Obj_ButtonFieldAreaSpecialSheet_Start = nullptr;
    engine::GameObject* Obj_ButtonFieldAreaSpecialSheet_OUT = nullptr;
    engine::Text* Text_AreaSpecialSheet_Explain = nullptr;
    engine::Text* Text_AreaSpecialSheet_Start = nullptr;
    engine::Text* Text_AreaSpecialSheet_Cost = nullptr;

    // Run snapshot panels.
    engine::GameObject* Obj_FieldAutoSave = nullptr;
    engine::GameObject* Obj_ButtonAutoSave_IN = nullptr;
    engine::GameObject* Obj_ButtonAutoSave_OUT = nullptr;
    engine::GameObject* Obj_FieldAutoSave_Restore = nullptr;
    engine::GameObject* Obj_ButtonAutoSave_Restore_OUT = nullptr;
    engine::Text* Text_AutoSaveRestore_Point = nullptr;

    // Option panel.
    engine::GameObject* Obj_FieldOption = nullptr;
    engine::GameObject* Obj_ButtonFieldOption_OUT = nullptr;
    engine::GameObject* Obj_LimitGround = nullptr;
    engine::GameObject* Obj_JoyStickFixLimitGround = nullptr;
    engine::Text* Text_Language_Korea = nullptr;
    engine::Text* Text_Language_English = nullptr;
    engine::Text* Text_SoundON = nullptr;
    engine::Text* Text_SoundOFF = nullptr;
    engine::Text* Text_JoyStickSizeA = nullptr;
    engine::Text* Text_JoyStickSizeB = nullptr;
    engine::Text* Text_JoyStickSizeC = nullptr;
    engine::Text* Text_JoyStickFixON = nullptr;
    engine::Text* Text_JoyStickFixOFF = nullptr;
    engine::Text* Text_JoyStickLocationA = nullptr;
    engine::Text* Text_JoyStickLocationB = nullptr;
    engine::Text* Text_JoyStickLocationC = nullptr;

    // Exit dialog and rank panel.
    engine::GameObject* Obj_CanvasGameExit = nullptr;
    engine::GameObject* Obj_ButtonGameExit_IN = nullptr;
    engine::GameObject* Obj_ButtonGameExit_OUT = nullptr;
    engine::GameObject* Obj_ButtonGameExit_ON = nullptr;
    engine::GameObject* Obj_FieldRank = nullptr;
    engine::GameObject* Obj_ButtonFieldRank_OUT = nullptr;

    // First-run intro.
    engine::GameObject* Obj_ButtonIntro = nullptr;
    engine::Image* Img_Intro = nullptr;
    engine::GameObject* Obj_FadeIntro_Back = nullptr;

    // Research panel and its purchase panel.
    engine::GameObject* Obj_FieldResearch = nullptr;
    engine::GameObject* Obj_ButtonFieldResearch_OUT = nullptr;
    engine::Text* Text_ResearchName = nullptr;
    engine::Text* Text_ResearchLevel = nullptr;
    engine::Text* Text_ResearchEffect = nullptr;
    engine::Text* Text_ResearchPoint = nullptr;
    engine::GameObject* Obj_ButtonResearch_Select = nullptr;
    engine::Text* Text_ButtonResearch_Select = nullptr;
    engine::GameObject* Obj_ButtonResearch_Cancel = nullptr;
    engine::Text* Text_ButtonResearch_Cancel = nullptr;
    engine::GameObject* Obj_ButtonResearchPurchase_IN = nullptr;
    engine::Text* Text_ButtonResearchPurchase_IN = nullptr;
    std::array<engine::Image*, 25> Array_ReseachPortrait{};  // node id 1 to 24
    engine::GameObject* Obj_FieldResearchPurchase = nullptr;
    engine::GameObject* Obj_ButtonResearchPurchase_Select = nullptr;
    engine::GameObject* Obj_ButtonResearchPurchase_OUT = nullptr;
    engine::GameObject* Obj_ResearchPurchase_Level_P = nullptr;
    engine::Text* Text_ResearchPurchase_Level_P = nullptr;
    engine::GameObject* Obj_ResearchPurchase_Level_U = nullptr;
    engine::Text* Text_ResearchPurchase_Level_U = nullptr;
    engine::GameObject* Obj_ResearchPurchase_Display = nullptr;
    engine::Text* Text_ResearchPurchase_Explain = nullptr;
    engine::Text* Text_ResearchPurchase_Cost = nullptr;

    // Experiment panel.
    engine::GameObject* Obj_FieldExperiment = nullptr;
    engine::GameObject* Obj_ButtonFieldExperiment_OUT = nullptr;
    engine::GameObject* Obj_ExperimentInf = nullptr;
    engine::Text* Text_ExperimentName = nullptr;
    engine::Text* Text_ExperimentExplain = nullptr;
    engine::Text* Text_ExperimentEffect = nullptr;
    engine::Text* Text_ExperimentCost = nullptr;
    engine::Text* Text_ExperimentSelect = nullptr;
    engine::GameObject* Obj_ButtonExperiment_Sale = nullptr;
    engine::GameObject* Obj_ButtonExperiment_Select = nullptr;
    std::array<engine::Image*, 11> Array_Experiment_Motion{};  // experiment id 1 to 5
    std::array<engine::Image*, 11> Array_Experiment_Shadow{};

    // Journal panel and its detail.
    engine::GameObject* Obj_FieldJournal = nullptr;
    engine::GameObject* Obj_ButtonFieldJournal_OUT = nullptr;
    engine::GameObject* Obj_FieldJournalA = nullptr;
    engine::GameObject* Obj_FieldJournalB = nullptr;
    engine::GameObject* Obj_ButtonJournalASelect = nullptr;
    engine::GameObject* Obj_ButtonJournalBSelect = nullptr;
    std::array<engine::GameObject*, 80> Array_JournalButton{};  // by journal id
    engine::GameObject* Obj_FieldJournalShow = nullptr;
    engine::Image* Img_JournalPortrait = nullptr;
    engine::Text* Text_JournalName = nullptr;
    engine::Text* Text_JournalExplain = nullptr;
    engine::Text* Text_JournalEffect = nullptr;
    engine::GameObject* Obj_JournalExplain = nullptr;
    engine::GameObject* Obj_ButtonFieldJournalShow_OUT = nullptr;

    // Encyclopedia.
    engine::GameObject* Obj_FieldBook = nullptr;
    engine::GameObject* Obj_ButtonBook_OUT = nullptr;
    engine::GameObject* Obj_ButtonBook_Item = nullptr;
    engine::GameObject* Obj_ButtonBook_Ability = nullptr;
    engine::GameObject* Obj_ButtonBook_Magic = nullptr;
    engine::GameObject* Obj_ButtonBook_Artifact = nullptr;
    engine::Text* Text_ButtonBook_Item = nullptr;
    engine::Text* Text_ButtonBook_Ability = nullptr;
    engine::Text* Text_ButtonBook_Magic = nullptr;
    engine::Text* Text_ButtonBook_Artifact = nullptr;
    engine::GameObject* Obj_FieldGroundBook_Item = nullptr;
    engine::GameObject* Obj_FieldGroundBook_Ability = nullptr;
    engine::GameObject* Obj_FieldGroundBook_Magic = nullptr;
    engine::GameObject* Obj_FieldGroundBook_Artifact = nullptr;
    engine::GameObject* Obj_FieldBook_Item = nullptr;
    engine::GameObject* Obj_FieldBook_ItemContent = nullptr;
    engine::GameObject* Obj_FieldBook_Ability = nullptr;
    engine::GameObject* Obj_FieldBook_AbilityContent = nullptr;
    engine::GameObject* Obj_FieldBook_Artifact = nullptr;
    engine::GameObject* Obj_FieldBook_ArtifactContent = nullptr;
    engine::GameObject* Obj_FieldBook_Magic = nullptr;
    engine::GameObject* Obj_FieldBook_MagicContent = nullptr;
    engine::Prefab Obj_ItemSheet;
    engine::Prefab Obj_AbilitySheet;
    engine::Prefab Obj_ArtifactSheet;
    engine::Text* Text_BookArifactNum = nullptr;
    engine::GameObject* Obj_FieldBook_ArtifactZeroExplain = nullptr;
    engine::Text* Text_ArtifactDetail_Effect = nullptr;  // of the artifact detail the cards open

    // Selection state; 0 when the scene loads.
    int Select_ResearchID = 0;
    int Select_ResearchLevelNum = 0;
    int Select_ResearchCost = 0;
    int Select_ExperimentID = 0;
    int IntroNum = 0;
    int SelectClassID = 0;
    int AutoSave_RestorePointNum = 0;

private:
    void Apply_Labels();
    void Apply_SecondLanguageLayout();
    void Change_Language(int language);
    void Save();
    void Feedback(engine::GameObject* button);
    void PlayClick();
    void Start_Battle();
    void Restore_ClassSheet(int classID);
    engine::GameObject* ClassSheet(int classID) const;
    void Research_Detail(int id, int level);
    void Research_Deselect();
    void Research_AfterChange();
    void Research_PurchaseState();
    void Research_MaxState();
    void Experiment_Shadow(int id);
    void Journal_BuildStep();
    bool CloseBookDetail();
    void Build_BookPage(engine::GameObject* field, engine::GameObject* content, const engine::Prefab& sheet,
                        const std::vector<int>& ids, bool cards, BookPageSize size);

    // Set by the first battle start or resume of this scene; the fade-out ends the scene.
    bool IsBattleStarting = false;
};
