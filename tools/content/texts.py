#!/usr/bin/env python3
"""The game's texts in English, Simplified and Traditional Chinese, and the writer of the three
language files data/config/LANGUAGE_EN.plist, LANGUAGE_CN.plist and LANGUAGE_TW.plist.

Edit the tables below, then run:  python3 tools/content/texts.py  [output folder]
            or check that the committed files are up to date:  python3 tools/content/texts.py --check

The names and descriptions of the game content (equipment, chapters, stages, stories) live in
definitions/texts.csv beside the definition tables; they are written into the same three files.

Inside a text, a backslash followed by n is a line break and a backslash followed by an apostrophe
an apostrophe; the game resolves both when it shows the text. Tips are shown as written, so they
carry neither.
"""

import csv
import filecmp
import os
import sys
import tempfile
from xml.sax.saxutils import escape

# (text id, English, Simplified Chinese, Traditional Chinese)
TEXTS = [
    # Messages
    ("ID_MSG_NET_ERR",
     "The messenger did not return. Please check your connection and try again.",
     "信使未能归来，请检查网络连接后重试。",
     "信使未能歸來，請檢查網路連線後重試。"),
    ("ID_MSG_NO_NAME_OR_PASS",
     "Please enter both your account name and your password.",
     "请输入账号和密码。",
     "請輸入帳號和密碼。"),
    ("ID_MSG_NO_UNIT_IN_ARMY",
     "This army has no units yet. Place at least one unit in it before marching to battle.",
     "这支军团还没有任何部队，请至少部署一支部队后再出征。",
     "這支軍團還沒有任何部隊，請至少部署一支部隊後再出征。"),
    ("ID_MSG_NOT_OPEN",
     "This service is not open yet. Stay tuned!",
     "该功能尚未开放，敬请期待！",
     "該功能尚未開放，敬請期待！"),
    ("ID_MSG_FUNCTION_NOT_OPEN",
     "This feature is still being prepared by the royal engineers. Please come back later.",
     "皇家工匠仍在筹备此功能，请稍后再来。",
     "皇家工匠仍在籌備此功能，請稍後再來。"),
    ("ID_MSG_GIVEUP_BTL",
     "Sound the retreat?\\nGiving up counts as a defeat.",
     "确定要鸣金收兵吗？\\n放弃战斗将视为战败。",
     "確定要鳴金收兵嗎？\\n放棄戰鬥將視為戰敗。"),
    ("ID_MSG_PVPWIN",
     "Victory! Your army has crushed the rival commander and your name rises in the arena.",
     "胜利！你的军团击溃了对手，你的威名在竞技场中传扬。",
     "勝利！你的軍團擊潰了對手，你的威名在競技場中傳揚。"),
    ("ID_MSG_PVPLOSE",
     "Defeat. The rival army held the field this time. Rethink your squads and try again.",
     "战败。这一次对手守住了战场，调整你的方阵后再来挑战吧。",
     "戰敗。這一次對手守住了戰場，調整你的方陣後再來挑戰吧。"),
    ("ID_MSG_PVPDRAW",
     "A draw. Neither army could break the other before nightfall.",
     "平局。直到夜幕降临，双方都未能击溃对方。",
     "平局。直到夜幕降臨，雙方都未能擊潰對方。"),
    ("ID_MSG_UNIT_QUANTITY_ZERO",
     "Choose how many units to recruit: the number cannot be zero.",
     "请选择招募的数量，数量不能为零。",
     "請選擇招募的數量，數量不能為零。"),
    ("ID_MSG_NO_EQUIP",
     "No equipment selected. Choose a piece of equipment first.",
     "尚未选择装备，请先选择一件装备。",
     "尚未選擇裝備，請先選擇一件裝備。"),
    ("ID_MSG_NO_CREATURE",
     "Every unit needs a creature. Equip a creature before saving.",
     "每支部队都需要一个生物，请先装备生物再保存。",
     "每支部隊都需要一個生物，請先裝備生物再保存。"),
    ("ID_MSG_NO_EQUIP_SELECTED",
     "Select a piece of equipment from the list, then place it on the unit.",
     "请先从列表中选择一件装备，再将其装备到部队上。",
     "請先從列表中選擇一件裝備，再將其裝備到部隊上。"),
    ("ID_MSG_EQUIP_NOT_ENOUGH",
     "You have no more pieces of this equipment left.",
     "该装备的数量已不足。",
     "該裝備的數量已不足。"),
    ("ID_MSG_CANT_PUT_DOWN",
     "Not enough army points left to deploy this unit here.",
     "军团点数不足，无法在此部署该部队。",
     "軍團點數不足，無法在此部署該部隊。"),
    ("ID_MSG_CANT_CONSUME_MORE",
     "You cannot use more: the remaining pieces are built into your units.",
     "无法再使用更多，剩余的装备已组装在你的部队中。",
     "無法再使用更多，剩餘的裝備已組裝在你的部隊中。"),

    # Prompts and labels
    ("ID_EXIT_GAME",
     "Leave the battlefield and quit the game?",
     "确定要离开战场，退出游戏吗？",
     "確定要離開戰場，退出遊戲嗎？"),
    ("ID_BACK_TO_START",
     "Return to the start screen? You will be logged out.",
     "确定返回开始界面吗？当前账号将会登出。",
     "確定返回開始畫面嗎？目前帳號將會登出。"),
    ("ID_BACK_TO_MAIN_MENU",
     "Return to the main menu?",
     "确定返回主菜单吗？",
     "確定返回主選單嗎？"),
    ("ID_LOADING",
     "Loading...",
     "加载中……",
     "載入中……"),
    ("ID_EXCHANGE_TEXT",
     "Gift code redeemed! The diamonds have been added to your treasury.",
     "兑换成功！钻石已存入你的宝库。",
     "兌換成功！鑽石已存入你的寶庫。"),
    ("ID_T_ZI_ZUAN",
     "Diamonds",
     "钻石",
     "鑽石"),

    # Loading screen status, by progress
    ("LOADING_0",
     "Unrolling the ancient maps...",
     "正在展开古老的地图……",
     "正在展開古老的地圖……"),
    ("LOADING_1",
     "Forging weapons and polishing armour...",
     "正在锻造兵器、打磨铠甲……",
     "正在鍛造兵器、打磨鎧甲……"),
    ("LOADING_2",
     "Gathering the squads...",
     "正在集结各路方阵……",
     "正在集結各路方陣……"),
    ("LOADING_3",
     "Consulting the war council...",
     "正在召开军事会议……",
     "正在召開軍事會議……"),
    ("LOADING_4",
     "Raising the banners!",
     "战旗已经升起！",
     "戰旗已經升起！"),

    # Rarity names
    ("ID_COMMUN_TEXT", "Common", "普通", "普通"),
    ("ID_UNCOMMUN_TEXT", "Uncommon", "优秀", "優秀"),
    ("ID_RARE_TEXT", "Rare", "稀有", "稀有"),
    ("ID_LEGENDARY_TEXT", "Legendary", "传说", "傳說"),

    # Equipment sets and filters
    ("ID_ALL_RARITY_TEXT", "All rarities", "全部品质", "全部品質"),
    ("ID_SET_PRIME", "Core Set", "基础系列", "基礎系列"),
    ("ID_SET_EXPANSION1", "First Expansion", "第一扩展", "第一擴展"),
    ("ID_SET_MYTHIC", "Mythic", "神话", "神話"),

    # Squad speeds
    ("ID_SQUAD_SPEED_HOLD", "Hold", "驻守", "駐守"),
    ("ID_SQUAD_SPEED_SLOW", "Slow", "缓进", "緩進"),
    ("ID_SQUAD_SPEED_FAST", "Fast", "急行", "急行"),

    # Arena rank names, from the lowest level up
    ("ID_MULTIPLAYER_RANK_NAME_1", "Recruit", "新兵", "新兵"),
    ("ID_MULTIPLAYER_RANK_NAME_2", "Militiaman", "民兵", "民兵"),
    ("ID_MULTIPLAYER_RANK_NAME_3", "Footman", "步兵", "步兵"),
    ("ID_MULTIPLAYER_RANK_NAME_4", "Shieldbearer", "持盾兵", "持盾兵"),
    ("ID_MULTIPLAYER_RANK_NAME_5", "Pikeman", "长枪兵", "長槍兵"),
    ("ID_MULTIPLAYER_RANK_NAME_6", "Veteran", "老兵", "老兵"),
    ("ID_MULTIPLAYER_RANK_NAME_7", "Sergeant", "军士", "軍士"),
    ("ID_MULTIPLAYER_RANK_NAME_8", "Lieutenant", "尉官", "尉官"),
    ("ID_MULTIPLAYER_RANK_NAME_9", "Captain", "队长", "隊長"),
    ("ID_MULTIPLAYER_RANK_NAME_10", "Knight", "骑士", "騎士"),
    ("ID_MULTIPLAYER_RANK_NAME_11", "Knight Errant", "游侠骑士", "遊俠騎士"),
    ("ID_MULTIPLAYER_RANK_NAME_12", "Banneret", "旗卫骑士", "旗衛騎士"),
    ("ID_MULTIPLAYER_RANK_NAME_13", "Warden", "边境守护", "邊境守護"),
    ("ID_MULTIPLAYER_RANK_NAME_14", "Commander", "指挥官", "指揮官"),
    ("ID_MULTIPLAYER_RANK_NAME_15", "Warlord", "督军", "督軍"),
    ("ID_MULTIPLAYER_RANK_NAME_16", "General", "将军", "將軍"),
    ("ID_MULTIPLAYER_RANK_NAME_17", "Marshal", "元帅", "元帥"),
    ("ID_MULTIPLAYER_RANK_NAME_18", "Champion", "冠军统帅", "冠軍統帥"),
    ("ID_MULTIPLAYER_RANK_NAME_19", "Overlord", "霸主", "霸主"),
    ("ID_MULTIPLAYER_RANK_NAME_20", "Living Legend", "不朽传奇", "不朽傳奇"),

    # Events
    ("ID_ACTIVENAME_1", "Festival Supplies", "节庆补给", "節慶補給"),
    ("ID_ACTIVENAME_2", "Trial of Endurance", "极限试炼", "極限試煉"),
    ("ID_ACTIVENAME_3", "Lightning Raid", "极速突袭", "極速突襲"),
    ("ID_ACTIVENAME_4", "Standoff at the Pass", "关隘对峙", "關隘對峙"),
    ("ID_ACTIVE_JIXIAN_INFO",
     "Rules:\\nFace wave after wave of enemies with a single army. Every wave you defeat earns "
     "points; the commanders with the most points at the end of the event win rich rewards.",
     "规则：\\n以一支军团迎战一波又一波的敌人。每击败一波敌人即可获得积分，活动结束时积分最高的指挥官将获得丰厚奖励。",
     "規則：\\n以一支軍團迎戰一波又一波的敵人。每擊敗一波敵人即可獲得積分，活動結束時積分最高的指揮官將獲得豐厚獎勵。"),
    ("ID_ACTIVE_JISU_INFO",
     "Rules:\\nDefeat the raiding party in as few turns as you can. The faster your victory, "
     "the higher your place in the ranking.",
     "规则：\\n用尽可能少的回合击败来袭的敌军。取胜越快，排名越高。",
     "規則：\\n用盡可能少的回合擊敗來襲的敵軍。取勝越快，排名越高。"),
    ("ID_ACTIVE_JIXIAN_TIME",
     "Event time: every Saturday and Sunday, all day",
     "活动时间：每周六、周日全天",
     "活動時間：每週六、週日全天"),
    ("ID_ACTIVE_JISU_TIME",
     "Event time: every Wednesday, 12:00 to 24:00",
     "活动时间：每周三 12:00 至 24:00",
     "活動時間：每週三 12:00 至 24:00"),
    ("ID_ACTIVE_JIXIAN_DIQING",
     "Enemy intelligence:\\nEndless columns of undead march from the old battlefield. Their "
     "skeletons shrug off blades but crumble under blunt weapons and holy light.",
     "敌情：\\n亡灵大军从古战场源源不断地涌来。骷髅不惧刀剑，却难以抵挡钝器与神圣之光。",
     "敵情：\\n亡靈大軍從古戰場源源不斷地湧來。骷髏不懼刀劍，卻難以抵擋鈍器與神聖之光。"),
    ("ID_ACTIVE_JISU_DIQING",
     "Enemy intelligence:\\nA band of fast orc riders strikes at the supply lines. They hit "
     "hard but wear light armour: archers and spears will make short work of them.",
     "敌情：\\n一队迅捷的兽人骑兵正在袭击补给线。他们攻势凶猛但护甲轻薄，弓箭与长矛能迅速将其击溃。",
     "敵情：\\n一隊迅捷的獸人騎兵正在襲擊補給線。他們攻勢兇猛但護甲輕薄，弓箭與長矛能迅速將其擊潰。"),
    ("ID_ACTIVE_DUIZHI_1",
     "Difficulty 1:\\nA few goblin scouts watch the pass. A good first test for a young army.",
     "难度一：\\n几名哥布林斥候把守着关隘，适合新组建的军团练手。",
     "難度一：\\n幾名哥布林斥候把守著關隘，適合新組建的軍團練手。"),
    ("ID_ACTIVE_DUIZHI_2",
     "Difficulty 2:\\nGoblin spearmen have joined the scouts and hold the narrow road.",
     "难度二：\\n哥布林长矛手加入了斥候的行列，封锁了狭窄的山道。",
     "難度二：\\n哥布林長矛手加入了斥候的行列，封鎖了狹窄的山道。"),
    ("ID_ACTIVE_DUIZHI_3",
     "Difficulty 3:\\nOrc warriors guard the gate, backed by a line of archers.",
     "难度三：\\n兽人战士把守关门，身后还有一排弓箭手支援。",
     "難度三：\\n獸人戰士把守關門，身後還有一排弓箭手支援。"),
    ("ID_ACTIVE_DUIZHI_4",
     "Difficulty 4:\\nA war catapult hurls stones from the walls. Break through before it finds its range.",
     "难度四：\\n城墙上的投石车不断抛出巨石，务必在它瞄准之前突破防线。",
     "難度四：\\n城牆上的投石車不斷拋出巨石，務必在它瞄準之前突破防線。"),
    ("ID_ACTIVE_DUIZHI_5",
     "Difficulty 5:\\nA necromancer raises the fallen of both sides. Strike him down quickly.",
     "难度五：\\n一名死灵法师会复活双方阵亡的士兵，务必尽快将其击杀。",
     "難度五：\\n一名死靈法師會復活雙方陣亡的士兵，務必盡快將其擊殺。"),
    ("ID_ACTIVE_DUIZHI_6",
     "Difficulty 6:\\nThe warlord of the pass commands in person, with his elite guard and war beasts. "
     "Only the strongest armies return.",
     "难度六：\\n关隘督军亲自坐镇，率领精锐卫队与战兽。唯有最强大的军团才能凯旋。",
     "難度六：\\n關隘督軍親自坐鎮，率領精銳衛隊與戰獸。唯有最強大的軍團才能凱旋。"),
    ("ID_ACTIVE_JTJC_TIME",
     "Log in every day during the festival to collect gold and equipment chests.\\n"
     "Event time: the first seven days of each month",
     "节庆期间每天登录即可领取金币与装备宝箱。\\n活动时间：每月前七天",
     "節慶期間每天登入即可領取金幣與裝備寶箱。\\n活動時間：每月前七天"),
    ("ID_ACTIVE_JTSY_TIME",
     "Festival shop: special offers during the festival.\\nEvent time: the first seven days of each month",
     "节庆商店：节庆期间限时特惠。\\n活动时间：每月前七天",
     "節慶商店：節慶期間限時特惠。\\n活動時間：每月前七天"),

    # Names
    ("DEFAULT_UNIT_NAME", "New Unit", "新部队", "新部隊"),

    # Texts the program looks up by their own wording
    ("你确定吗?", "Are you sure?", "你确定吗？", "你確定嗎？"),
    ("支付成功", "Payment complete. Thank you!", "支付成功，感谢你的支持！", "支付成功，感謝你的支持！"),
    ("get orderID failed!",
     "The order could not be created. No payment was made; please try again later.",
     "订单创建失败，未产生任何扣款，请稍后再试。",
     "訂單建立失敗，未產生任何扣款，請稍後再試。"),

    # Main menu, settings, help and notice window
    ("ID_MENU_CAMPAIGN", "Campaign", "战役", "戰役"),
    ("ID_MENU_ARENA", "Arena", "竞技场", "競技場"),
    ("ID_MENU_ARMY", "Armies", "军团", "軍團"),
    ("ID_MENU_EQUIPMENT", "Equipment", "装备", "裝備"),
    ("ID_MENU_SHOP", "Shop", "商店", "商店"),
    ("ID_MENU_FRIEND", "Friends", "好友", "好友"),
    ("ID_MENU_EMAIL", "Mail", "邮件", "郵件"),
    ("ID_MENU_ACTIVE", "Events", "活动", "活動"),
    ("ID_MENU_GIFT", "Gift code", "礼包码", "禮包碼"),
    ("ID_MENU_SETTING", "Settings", "设置", "設定"),
    ("ID_MENU_HELP", "Help", "帮助", "幫助"),
    ("ID_SETTING_TITLE", "Settings", "游戏设置", "遊戲設定"),
    ("ID_SETTING_MUSIC", "Music", "音乐", "音樂"),
    ("ID_SETTING_SOUND", "Sound effects", "音效", "音效"),
    ("ID_SETTING_EXCHANGE", "Redeem a gift code", "兑换礼包码", "兌換禮包碼"),
    ("ID_SETTING_HELP", "How to play", "游戏说明", "遊戲說明"),
    ("ID_HELP_TITLE", "Help", "帮助", "幫助"),
    ("ID_NOTICE_TITLE", "Notice", "公告", "公告"),
]

HELP_INFO = (
    "ID_HELP_INFO",
    "HOW TO PLAY\\n\\n"
    "Units\\nEvery unit is built from up to five pieces of equipment: a creature, a weapon, armour, "
    "a shield and a special piece such as a mount. The creature is required; the other pieces add "
    "attacks, resistances and special effects. Build unit types in the unit editor and recruit as "
    "many of them as your equipment allows.\\n\\n"
    "Armies\\nAn army has five squads of three by six cells and a budget of 1000 points. Drag units "
    "from the list onto the squads in the army editor. Large creatures take more than one cell. "
    "Each squad marches at its own speed: hold, slow or fast.\\n\\n"
    "Battle\\nBattles are fought automatically, turn by turn. Squads advance, figures choose their "
    "targets, strike, reload and fall. You can pause, double the speed or sound the retreat, but "
    "the fight is won in the editors, before the first turn. A battle that lasts 300 turns ends "
    "in a draw.\\n\\n"
    "Attacks and resistances\\nThere are ten kinds of attack: slash, blunt, piercing, explosion, "
    "fire, ice, poison, lightning, dark and holy. Each has a matching resistance. An attack does its "
    "full harm only where it beats the target's resistance; every blow still grazes for a "
    "little. Study the enemy and equip accordingly.\\n\\n"
    "Campaign\\nThe campaign has a main line and a branch line. Every victory rewards gold, "
    "and the first victory in a stage can reward more. Fights use stamina, which refills over "
    "time.\\n\\n"
    "Arena\\nIn the arena your arena army fights the armies of other commanders. Victories raise "
    "your arena level and your rank.\\n\\n"
    "Friends and mail\\nAdd friends by their commander name, challenge their armies and read the "
    "messages sent to you.\\n\\n"
    "Diamonds\\nDiamonds are the precious currency of the realm. Redeem gift codes in the settings "
    "to receive them.",
    "游戏说明\\n\\n"
    "部队\\n每支部队最多由五件装备组成：生物、武器、护甲、盾牌以及坐骑等特殊装备。生物必不可少，其余装备提供攻击、抗性与特殊效果。"
    "在部队编辑器中设计部队类型，并按装备数量招募部队。\\n\\n"
    "军团\\n每个军团有五个三乘六格的方阵，总点数上限为1000点。在军团编辑器中把部队从列表拖到方阵上，大型生物会占用多个格子。"
    "每个方阵都有自己的行军速度：驻守、缓进或急行。\\n\\n"
    "战斗\\n战斗按回合自动进行。方阵前进，士兵自行选择目标、攻击、装填与倒下。你可以暂停、加速或鸣金收兵，但胜负在开战之前的编排中就已决定。"
    "战斗持续300回合仍未分出胜负则判为平局。\\n\\n"
    "攻击与抗性\\n攻击共有十种：斩击、钝击、穿刺、爆炸、火焰、冰霜、毒素、闪电、黑暗与神圣，每种都有对应的抗性。攻击只有强于目标的抗性时才能发挥全部威力，但每一击至少都会造成少许伤害。"
    "请研究敌人并据此配置装备。\\n\\n"
    "战役\\n战役分为主线与支线。每次胜利都会奖励金币，首次通关还可能获得更多奖励。战斗需要消耗体力，体力会随时间恢复。\\n\\n"
    "竞技场\\n在竞技场中，你的竞技军团将与其他指挥官的军团交战。胜利会提升你的竞技等级与军衔。\\n\\n"
    "好友与邮件\\n通过指挥官名字添加好友，挑战他们的军团，并阅读寄给你的信件。\\n\\n"
    "钻石\\n钻石是王国中珍贵的货币。在设置中兑换礼包码即可获得。",
    "遊戲說明\\n\\n"
    "部隊\\n每支部隊最多由五件裝備組成：生物、武器、護甲、盾牌以及坐騎等特殊裝備。生物必不可少，其餘裝備提供攻擊、抗性與特殊效果。"
    "在部隊編輯器中設計部隊類型，並按裝備數量招募部隊。\\n\\n"
    "軍團\\n每個軍團有五個三乘六格的方陣，總點數上限為1000點。在軍團編輯器中把部隊從列表拖到方陣上，大型生物會佔用多個格子。"
    "每個方陣都有自己的行軍速度：駐守、緩進或急行。\\n\\n"
    "戰鬥\\n戰鬥按回合自動進行。方陣前進，士兵自行選擇目標、攻擊、裝填與倒下。你可以暫停、加速或鳴金收兵，但勝負在開戰之前的編排中就已決定。"
    "戰鬥持續300回合仍未分出勝負則判為平局。\\n\\n"
    "攻擊與抗性\\n攻擊共有十種：斬擊、鈍擊、穿刺、爆炸、火焰、冰霜、毒素、閃電、黑暗與神聖，每種都有對應的抗性。攻擊只有強於目標的抗性時才能發揮全部威力，但每一擊至少都會造成少許傷害。"
    "請研究敵人並據此配置裝備。\\n\\n"
    "戰役\\n戰役分為主線與支線。每次勝利都會獎勵金幣，首次通關還可能獲得更多獎勵。戰鬥需要消耗體力，體力會隨時間恢復。\\n\\n"
    "競技場\\n在競技場中，你的競技軍團將與其他指揮官的軍團交戰。勝利會提升你的競技等級與軍銜。\\n\\n"
    "好友與郵件\\n透過指揮官名字添加好友，挑戰他們的軍團，並閱讀寄給你的信件。\\n\\n"
    "鑽石\\n鑽石是王國中珍貴的貨幣。在設定中兌換禮包碼即可獲得。",
)

# Shown on the loading screen while the game prepares; "LOADING_TIP_1" ... and their count.
LOADING_TIPS = [
    ("A unit is only as strong as its creature: choose it first, then arm it.",
     "部队的强弱取决于生物：先选好生物，再为它配备武器。",
     "部隊的強弱取決於生物：先選好生物，再為它配備武器。"),
    ("An attack that cannot beat the target's resistance barely scratches it.",
     "攻击若无法胜过目标的抗性，只能造成微不足道的伤害。",
     "攻擊若無法勝過目標的抗性，只能造成微不足道的傷害。"),
    ("Squads on hold guard the line while the fast ones charge ahead.",
     "驻守的方阵坚守阵线，急行的方阵则率先冲锋。",
     "駐守的方陣堅守陣線，急行的方陣則率先衝鋒。"),
    ("Double the battle speed when you already know how the fight will end.",
     "胜负已分时，可以把战斗加速到两倍。",
     "勝負已分時，可以把戰鬥加速到兩倍。"),
    ("Your stamina refills over time, even while you are away.",
     "即使你不在游戏中，体力也会随时间恢复。",
     "即使你不在遊戲中，體力也會隨時間恢復。"),
]

# Shown between screens; "ID_RANDOM_TIPS_1" ... and their count.
RANDOM_TIPS = [
    ("Skeletons laugh at blades. Bring hammers and maces against the undead.",
     "骷髅不惧刀剑，对付亡灵请带上战锤与钉锤。",
     "骷髏不懼刀劍，對付亡靈請帶上戰錘與釘錘。"),
    ("Holy weapons burn the demons that dark weapons only tickle.",
     "黑暗武器伤不了的恶魔，却会被神圣武器灼伤。",
     "黑暗武器傷不了的惡魔，卻會被神聖武器灼傷。"),
    ("Artillery strikes from afar but cannot defend itself: keep a squad in front of it.",
     "攻城器械能远程打击，却无法自保，记得在它前方部署方阵。",
     "攻城器械能遠程打擊，卻無法自保，記得在它前方部署方陣。"),
    ("A large creature fills several cells of a squad. Plan your squads around it.",
     "大型生物会占用方阵中的多个格子，请围绕它来规划方阵。",
     "大型生物會佔用方陣中的多個格子，請圍繞它來規劃方陣。"),
    ("Archers need time to reload. Shields keep your front line alive until they are ready.",
     "弓箭手需要时间装填，盾牌能让前排坚持到他们准备就绪。",
     "弓箭手需要時間裝填，盾牌能讓前排堅持到他們準備就緒。"),
    ("Some fallen warriors rise again. Finish off the necromancers first.",
     "有些阵亡的战士会再次站起来，请优先击杀死灵法师。",
     "有些陣亡的戰士會再次站起來，請優先擊殺死靈法師。"),
    ("Every army has 1000 points. Many cheap units or a few heroes: the choice is yours.",
     "每个军团有1000点。是用大量廉价部队还是少数精英，由你决定。",
     "每個軍團有1000點。是用大量廉價部隊還是少數精英，由你決定。"),
    ("Legendary equipment is rare, but a clever mix of common pieces can win the day.",
     "传说装备十分稀有，但巧妙搭配普通装备同样能赢得胜利。",
     "傳說裝備十分稀有，但巧妙搭配普通裝備同樣能贏得勝利。"),
    ("Mix your attack kinds: an enemy that shrugs off fire may have no answer to ice.",
     "搭配多种攻击方式：不惧火焰的敌人，也许挡不住冰霜。",
     "搭配多種攻擊方式：不懼火焰的敵人，也許擋不住冰霜。"),
    ("Your arena army defends your honour even while you sleep.",
     "即使你在休息，你的竞技军团也在捍卫你的荣誉。",
     "即使你在休息，你的競技軍團也在捍衛你的榮譽。"),
    ("Visit your friends' armies: a friendly battle costs nothing and teaches a lot.",
     "去看看好友的军团吧，友谊赛不消耗任何资源，却能学到很多。",
     "去看看好友的軍團吧，友誼賽不消耗任何資源，卻能學到很多。"),
    ("A fast squad reaches the enemy first, and faces it alone until the others arrive.",
     "急行的方阵最先接敌，在援军赶到之前只能孤军奋战。",
     "急行的方陣最先接敵，在援軍趕到之前只能孤軍奮戰。"),
]

LANGUAGES = [("EN", 0), ("CN", 1), ("TW", 2)]

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT_TEXTS = os.path.join(HERE, "definitions", "texts.csv")


def content_texts():
    """The (id, English, Simplified, Traditional) rows of the game content's text table."""
    with open(CONTENT_TEXTS, encoding="utf-8", newline="") as f:
        return [(row["id"], row["en"], row["zh_CN"], row["zh_TW"]) for row in csv.DictReader(f)]


def entries(column):
    """The (id, text) pairs of one language, in table order."""
    out = [(row[0], row[1 + column]) for row in TEXTS + content_texts()]
    out.append((HELP_INFO[0], HELP_INFO[1 + column]))
    out.append(("LOADING_TIPS_COUNT", str(len(LOADING_TIPS))))
    out += [("LOADING_TIP_%d" % (i + 1), tip[column]) for i, tip in enumerate(LOADING_TIPS)]
    out.append(("ID_RANDOM_TIPS_COUNT", str(len(RANDOM_TIPS))))
    out += [("ID_RANDOM_TIPS_%d" % (i + 1), tip[column]) for i, tip in enumerate(RANDOM_TIPS)]
    return out


def check(pairs, language):
    seen = set()
    for key, text in pairs:
        if key in seen:
            sys.exit("%s: text id %s is given twice" % (language, key))
        seen.add(key)
        if not text.strip():
            sys.exit("%s: text id %s has no text" % (language, key))
    for key, text in pairs:
        if key.startswith(("LOADING_TIP_", "ID_RANDOM_TIPS_")) and "\\" in text:
            sys.exit("%s: tip %s is shown as written and must not hold a backslash" % (language, key))


def render(pairs):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
    ]
    for key, text in pairs:
        lines.append("\t<key>%s</key>" % escape(key))
        lines.append("\t<string>%s</string>" % escape(text))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def write_all(out_dir, quiet=False):
    os.makedirs(out_dir, exist_ok=True)
    for suffix, column in LANGUAGES:
        pairs = entries(column)
        check(pairs, suffix)
        path = os.path.join(out_dir, "LANGUAGE_%s.plist" % suffix)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(render(pairs))
        if not quiet:
            print("wrote %s (%d texts)" % (os.path.normpath(path), len(pairs)))


def main():
    committed = os.path.join(HERE, "..", "..", "data", "config")
    if any(arg in ("-h", "--help") for arg in sys.argv[1:]):
        print(__doc__.strip())
        return
    options = [arg for arg in sys.argv[1:] if arg.startswith("-") and arg != "--check"]
    if options or len(sys.argv) > 2:
        sys.exit("texts.py: unknown arguments %s (see texts.py --help)" % " ".join(sys.argv[1:]))
    if sys.argv[1:] == ["--check"]:
        with tempfile.TemporaryDirectory() as scratch:
            write_all(scratch, quiet=True)
            stale = [suffix for suffix, _ in LANGUAGES
                     if not filecmp.cmp(os.path.join(scratch, "LANGUAGE_%s.plist" % suffix),
                                        os.path.join(committed, "LANGUAGE_%s.plist" % suffix), shallow=False)]
        if stale:
            sys.exit("language files out of date (run tools/content/texts.py): " + ", ".join(stale))
        print("language files up to date")
        return
    write_all(sys.argv[1] if len(sys.argv) > 1 else committed)


if __name__ == "__main__":
    main()
