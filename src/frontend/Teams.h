#pragma once
// The eight sides and the three grounds. A side's position in kTeams is its team index
// everywhere: the match set-up, the tournament, and the flags (small flag = IMAGE_TYPE i,
// large flag = 8 + i).
#include <array>
#include <string_view>
#include <vector>

#include "rules/PlayerDetails.h"

struct TeamData {
  std::string_view name;
  std::string_view roster;       // 11 display names, "#"-separated, batting order
  std::string_view hands;        // "RH" or "LH" per position
  std::string_view bowlingKinds; // "Fast", "Medium Fast", "Spin" or "No" per position
};

// The names are made up; the captain's ends with " (c)".
inline constexpr std::array<TeamData, 8> kTeams = {{
    {"INDIA",
     "R. Mehrotra#A. K. Dhillon#V. Sastry (c)#P. Raghavan#Kuldeepan#S. N. Bhatia#M. Rawal#D. Anand#T. Kher#N. Pillai#H. Gaekwar",
     "LH#RH#RH#LH#RH#RH#LH#RH#RH#RH#RH",
     "Spin#Spin#Medium Fast#Spin#No#Medium Fast#Spin#Spin#Medium Fast#Medium Fast#Medium Fast"},
    {"PAKISTAN",
     "I. Qadri (c)#F. Hamdani#S. Baig#Zulfiqar#A. R. Lodhi#U. Niazi#K. Mirza#T. Shirazi#M. Durrani#Y. Abbasi#N. Chaudhry",
     "RH#RH#RH#RH#LH#LH#RH#RH#LH#RH#RH",
     "No#Spin#Medium Fast#Spin#Medium Fast#Spin#Fast#Spin#Spin#Spin#No"},
    {"SOUTH AFRICA",
     "J. van Rooyen#P. Mokoena#G. Brandt#D. de Wet (c)#L. Nkosi#C. Steyl#Thabiso#R. du Preez#K. Mahlangu#W. Fourie#S. van der Berg",
     "RH#LH#RH#RH#LH#RH#LH#LH#RH#RH#RH",
     "Medium Fast#No#Spin#Medium Fast#Spin#Medium Fast#Fast#Fast#Medium Fast#Medium Fast#Spin"},
    {"SRI LANKA",
     "D. Wickramaratne#N. Senarath#K. P. Abeywardena#Ruwanpura#M. de Alwis#T. Gunatilake#S. Rajapakse#L. Herath-Banda#C. Vithana#A. Samarakoon#P. Dias-Perera",
     "RH#LH#RH#LH#LH#RH#RH#RH#RH#LH#RH",
     "Spin#No#Spin#Spin#No#Medium Fast#Medium Fast#No#Medium Fast#Spin#Spin"},
    {"NEW ZEALAND",
     "B. Halloran (c)#T. McAllister#R. Whitcombe#J. Te Rangi#Ngata#S. Fairbairn#D. Corlett#M. Pryor#K. Ashworth#L. Brereton#A. van Dorp",
     "RH#LH#RH#RH#LH#RH#RH#RH#LH#RH#LH",
     "Spin#Medium Fast#Medium Fast#Spin#Medium Fast#Medium Fast#Medium Fast#Spin#Spin#No#Spin"},
    {"ENGLAND",
     "H. Pemberton (c)#O. Thistlewood#G. Farrant#E. Lowther#W. Ashdown#C. de Courcy#Radley#T. Blackmore#F. Kingsley#J. Marchbank#N. Ellery",
     "LH#LH#RH#RH#RH#RH#RH#RH#LH#RH#RH",
     "Medium Fast#Spin#Medium Fast#No#Medium Fast#Medium Fast#Fast#Fast#Medium Fast#Spin#Medium Fast"},
    {"AUSTRALIA",
     "C. Brackenridge (c)#M. Dunstall#P. Kilgour#S. O'Keeffe-Lang#J. Tregear#Wardell#D. McIlwraith#B. Corbould#R. Penhall#T. van Kessel#A. Gorringe",
     "RH#LH#RH#LH#LH#RH#RH#LH#RH#LH#RH",
     "Spin#Medium Fast#Medium Fast#Medium Fast#Spin#Spin#Spin#Fast#Medium Fast#Medium Fast#Medium Fast"},
    {"BANGLADESH",
     "R. Talukder#S. Bhuiyan#M. Chowdhury (c)#A. Sarkar#Nayeem#F. Majumder#T. Khandaker#H. Mridha#K. Patwary#J. Akanda#N. Howlader",
     "LH#RH#RH#RH#LH#RH#LH#LH#LH#RH#RH",
     "No#Spin#Medium Fast#No#No#Spin#Spin#Fast#Medium Fast#Fast#Spin"},
}};

inline constexpr std::array<std::string_view, 3> kGrounds = {"BRIT OVAL", "EDGBASTON", "SWALEC"};

// A fresh line-up of the side: one record per roster position, zero figures. An index out
// of range gives the first side, with a log line.
std::vector<Player_Details> GetTeamInfo(int TeamIndex);

std::vector<std::string_view> splitHash(std::string_view s);
