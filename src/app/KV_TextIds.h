#pragma once
// Every text id the program looks up itself. Each language file must give all of them a text;
// the names and descriptions of chapters, stages and equipment come with the game content.
#include <string_view>

struct KV_TextIds {
    static constexpr std::string_view FIXED[] = {
        // messages
        "ID_MSG_NET_ERR",
        "ID_MSG_NO_NAME_OR_PASS",
        "ID_MSG_NO_UNIT_IN_ARMY",
        "ID_MSG_NOT_OPEN",
        "ID_MSG_FUNCTION_NOT_OPEN",
        "ID_MSG_GIVEUP_BTL",
        "ID_MSG_PVPWIN",
        "ID_MSG_PVPLOSE",
        "ID_MSG_PVPDRAW",
        "ID_MSG_UNIT_QUANTITY_ZERO",
        "ID_MSG_NO_EQUIP",
        "ID_MSG_NO_CREATURE",
        "ID_MSG_NO_EQUIP_SELECTED",
        "ID_MSG_EQUIP_NOT_ENOUGH",
        "ID_MSG_CANT_PUT_DOWN",
        "ID_MSG_CANT_CONSUME_MORE",
        // prompts and labels
        "ID_EXIT_GAME",
        "ID_BACK_TO_START",
        "ID_BACK_TO_MAIN_MENU",
        "ID_LOADING",
        "ID_EXCHANGE_TEXT",
        "ID_HELP_INFO",
        "ID_T_ZI_ZUAN",
        // loading screen
        "LOADING_0",
        "LOADING_1",
        "LOADING_2",
        "LOADING_3",
        "LOADING_4",
        "LOADING_TIPS_COUNT",
        // tips
        "ID_RANDOM_TIPS_COUNT",
        // rarity names
        "ID_COMMUN_TEXT",
        "ID_UNCOMMUN_TEXT",
        "ID_RARE_TEXT",
        "ID_LEGENDARY_TEXT",
        // equipment sets and filters
        "ID_ALL_RARITY_TEXT",
        "ID_SET_PRIME",
        "ID_SET_EXPANSION1",
        "ID_SET_MYTHIC",
        // squad speeds
        "ID_SQUAD_SPEED_HOLD",
        "ID_SQUAD_SPEED_SLOW",
        "ID_SQUAD_SPEED_FAST",
        // arena rank names
        "ID_MULTIPLAYER_RANK_NAME_1",
        "ID_MULTIPLAYER_RANK_NAME_2",
        "ID_MULTIPLAYER_RANK_NAME_3",
        "ID_MULTIPLAYER_RANK_NAME_4",
        "ID_MULTIPLAYER_RANK_NAME_5",
        "ID_MULTIPLAYER_RANK_NAME_6",
        "ID_MULTIPLAYER_RANK_NAME_7",
        "ID_MULTIPLAYER_RANK_NAME_8",
        "ID_MULTIPLAYER_RANK_NAME_9",
        "ID_MULTIPLAYER_RANK_NAME_10",
        "ID_MULTIPLAYER_RANK_NAME_11",
        "ID_MULTIPLAYER_RANK_NAME_12",
        "ID_MULTIPLAYER_RANK_NAME_13",
        "ID_MULTIPLAYER_RANK_NAME_14",
        "ID_MULTIPLAYER_RANK_NAME_15",
        "ID_MULTIPLAYER_RANK_NAME_16",
        "ID_MULTIPLAYER_RANK_NAME_17",
        "ID_MULTIPLAYER_RANK_NAME_18",
        "ID_MULTIPLAYER_RANK_NAME_19",
        "ID_MULTIPLAYER_RANK_NAME_20",
        // events
        "ID_ACTIVENAME_1",
        "ID_ACTIVENAME_2",
        "ID_ACTIVENAME_3",
        "ID_ACTIVENAME_4",
        "ID_ACTIVE_JIXIAN_INFO",
        "ID_ACTIVE_JISU_INFO",
        "ID_ACTIVE_JIXIAN_TIME",
        "ID_ACTIVE_JISU_TIME",
        "ID_ACTIVE_JIXIAN_DIQING",
        "ID_ACTIVE_JISU_DIQING",
        "ID_ACTIVE_DUIZHI_1",
        "ID_ACTIVE_DUIZHI_2",
        "ID_ACTIVE_DUIZHI_3",
        "ID_ACTIVE_DUIZHI_4",
        "ID_ACTIVE_DUIZHI_5",
        "ID_ACTIVE_DUIZHI_6",
        "ID_ACTIVE_JTJC_TIME",
        "ID_ACTIVE_JTSY_TIME",
        // the name of a new unit type
        "DEFAULT_UNIT_NAME",
        // texts looked up by their own wording: the deletion question, the payment results
        "你确定吗?",
        "支付成功",
        "get orderID failed!",
        // main menu, settings, help and notice window
        "ID_MENU_CAMPAIGN",
        "ID_MENU_ARENA",
        "ID_MENU_ARMY",
        "ID_MENU_EQUIPMENT",
        "ID_MENU_SHOP",
        "ID_MENU_FRIEND",
        "ID_MENU_EMAIL",
        "ID_MENU_ACTIVE",
        "ID_MENU_GIFT",
        "ID_MENU_SETTING",
        "ID_MENU_HELP",
        "ID_SETTING_TITLE",
        "ID_SETTING_MUSIC",
        "ID_SETTING_SOUND",
        "ID_SETTING_EXCHANGE",
        "ID_SETTING_HELP",
        "ID_HELP_TITLE",
        "ID_NOTICE_TITLE",
    };

    // Numbered tips: the count id and the prefix of the tips 1 .. count.
    struct TipFamily {
        std::string_view countId;
        std::string_view prefix;
    };
    static constexpr TipFamily TIPS[] = {
        {"LOADING_TIPS_COUNT", "LOADING_TIP_"},
        {"ID_RANDOM_TIPS_COUNT", "ID_RANDOM_TIPS_"},
    };
};
